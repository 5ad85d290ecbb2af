/*
 * Builds the rows anew at each opening, so changed options need no upkeep while the list is shut.
 * A click on a row closes the list before it sets the index, so listeners to onChanged find it
 * closed.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

namespace tavix {

void Dropdown::SetOptions(std::vector<std::string> options) {
  Close();
  options_ = std::move(options);
  // With no options min gives -1, which max lifts to 0. A shorter list may move the index without
  // raising onChanged: 4 among three options becomes 2.
  index_ = std::max(0, std::min<int>(index_, std::ssize(options_) - 1));
  Show();
}

void Dropdown::SetIndex(int index) {
  index = std::max(0, std::min<int>(index, std::ssize(options_) - 1));
  if (std::exchange(index_, index) == index) return;
  Show();
  onChanged.Raise(index);
}

void Dropdown::Open() {
  for (const Ref<Node>& old : rows->Children()) old->DestroyNow();
  for (int i = 0; i < std::ssize(options_); ++i) {
    Button& button = *row.Create(rows)->FindInChildren<Button>();
    button.label->text = options_[i];
    button.onClick.Subscribe(this, [this, i] {
      Close();
      SetIndex(i);
    });
  }
  list->SetActive(true);
  // While open, Escape closes the list, and only the list.
  if (std::ranges::find(keys, Key::Escape) == keys.end()) keys.push_back(Key::Escape);
}

void Dropdown::Close() {
  if (list) list->SetActive(false);
  std::erase(keys, Key::Escape);
}

// Closing first means it is not found open when it is enabled again.
void Dropdown::OnDisable() {
  Close();
  Control::OnDisable();
}

void Dropdown::OnUpdate() {
  if (!closesOnOutsideTap || !IsOpen()) return;
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase != Touch::Phase::Began || rect.WindowRect().Contains(touch.position)) continue;
    if (!list->Get<UiRect>().WindowRect().Contains(touch.position)) Close();
  }
}

void Dropdown::Show() {
  // The index is 0 even with no options, hence the test.
  if (label) label->text = options_.empty() ? "" : options_[index_];
}

}  // namespace tavix
