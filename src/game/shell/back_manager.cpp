#include "game/shell/back_manager.h"

#include <algorithm>

#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/helpers/whole_run.h"
#include "game/shell/in_main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/ui/controls.h"

namespace tavix {
namespace {

BackManager& LiveManager() {
  return BackManager::Instance ? *BackManager::Instance : Node::Create("BackManager").Add<BackManager>();
}

}  // namespace

void BackManager::InitializeBack() {
  LiveManager();
  backButtons_.clear();
  marks_.clear();
  canBack = true;
}

void BackManager::RegisterBack(Callback action) {
  backButtons_.push_back(std::move(action));
  marks_.push_back(++lastMark_);
  // Whatever opened, the bar's back button now leads out of it.
  if (TitleBar::Instance) TitleBar::Instance->UpdateBackButton();
}

void BackManager::Back() {
  if (!canBack) return;
  if (backButtons_.empty()) {
    if (InMainMenu()) Application::Quit();
    return;
  }
  ClickInMainMenu();
  const auto pop = [index = Count() - 1] {
    if (index >= Count()) return;
    const Callback action = backButtons_[index];  // A copy: it may change the stack.
    action();
    ConsumeBack(index);
  };
  MainThreadDispatcher::Enqueue({LiveManager(), pop});
}

void BackManager::ConsumeBack(int indexToConsume) {
  if (indexToConsume < 0 || indexToConsume >= Count()) return;
  backButtons_.erase(backButtons_.begin() + indexToConsume);
  marks_.erase(marks_.begin() + indexToConsume);
  if (TitleBar::Instance) TitleBar::Instance->UpdateBackButton();
}

void BackManager::ConsumeMarked(std::uint64_t mark) {
  const auto found = std::ranges::find(marks_, mark);
  if (mark != 0 && found != marks_.end()) ConsumeBack(static_cast<int>(found - marks_.begin()));
}

void BackManager::OnWake() {
  if (LiveForWholeRun(*this, Instance)) canBack = true;
}

void BackManager::OnUpdate() {
  // A key that closed a sheet as it went down must not also close what lay beneath as it comes up; nor one that a
  // box on top takes for its own button.
  if (Input::WasPressed(Key::Escape)) keyIsOurs_ = !wasCovered_ && !Control::TakesKey(Key::Escape);
  if (Input::WasReleased(Key::Escape) && std::exchange(keyIsOurs_, false)) Back();
  wasCovered_ = Device::IsGameCovered();
}

}  // namespace tavix
