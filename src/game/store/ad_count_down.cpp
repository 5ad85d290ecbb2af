/*
 * Keeps one overlay for the whole run and switches it on and off around two routines, one moving a
 * bar every frame and one dropping digits through the middle. The static calls work on that single
 * instance, which is made when first needed and registers itself as it wakes. The hidden flag ends
 * the bar's loop.
 */
#include "game/store/ad_count_down.h"

#include <algorithm>

#include "platform/resources.h"
#include "platform/tween.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

constexpr float BarStep = 10, BarGap = 20;
constexpr float DigitRise = 150, SlideSeconds = 1.f / 3, HoldSeconds = 7.f / 15, PauseSeconds = 1.f / 6;

}  // namespace

// OnWake fills instance_ while the template is being created, so the field is read again
// afterwards. Without a template the result is an empty reference, which callers have to test.
Ref<AdCountDown> AdCountDown::Instance() {
  if (!instance_) {
    if (const Template overlay = Resources::LoadTemplate(TemplateName)) overlay.Create();
  }
  return instance_;
}

void AdCountDown::OnWake() {
  // A second copy removes itself and leaves the first one registered.
  if (instance_) return node.Destroy();
  instance_ = *this;
  node.KeepAcrossScenes();
  node.SetActive(false);
}

void AdCountDown::ShowLoading() {
  const Ref<AdCountDown> overlay = Instance();
  if (!overlay) return;
  // RunBar tests this flag before its first step, so it has to be cleared before the routine
  // starts.
  overlay->hidden = false;
  overlay->node.SetActive(true);
  // A repeated call restarts the count; without the stop, two bar routines would move the bar 20
  // units a frame.
  overlay->StopAllRoutines();
  overlay->StartRoutine(overlay->RunBar());
  overlay->StartRoutine(overlay->Count());
}

void AdCountDown::HideLoading() {
  // Tests the field and not Instance(), so that hiding never creates an overlay.
  if (!instance_) return;
  instance_->hidden = true;
  instance_->node.SetActive(false);
}

/// Positions are from the middle of the bar's parent, in its units.
Routine AdCountDown::RunBar() {
  while (!hidden && bar) {
    const Ref<Node> parent = bar->node.Parent();
    const float halfScreen = parent ? parent->Get<UiRect>().Size().x / 2 : 0;
    const float width = bar->Size().x;
    // With a half width of 540 and a bar 200 wide, the jump comes at x = 420 and goes to -760,
    // where the bar's right edge is at -660, outside the parent.
    if (bar->position.x + width / 2 + BarGap >= halfScreen) bar->position.x = -(halfScreen + width + BarGap);
    bar->position.x += BarStep;
    co_await NextFrame();
  }
}

Routine AdCountDown::Count() {
  if (!countParent) co_return;
  const int digits = countParent->ChildCount();
  // Every digit is parked above first, which also clears away positions left by an interrupted
  // count.
  for (int i = 0; i < digits; ++i) countParent->Child(i).Get<UiRect>().position = {0, DigitRise};
  // A full turn takes 1/3 + 7/15 + 1/3 + 1/6 = 1.3 seconds. After the third digit nothing follows,
  // so its exit is started but not awaited.
  for (int i = 0; i < std::min(digits, 3); ++i) {
    Vec2& at = countParent->Child(i).Get<UiRect>().position;
    co_await Animate(at).To({0, 0}, SlideSeconds).With(Ease::OutCubic);
    co_await Seconds(HoldSeconds);
    const Tween out = Animate(at).To({0, -DigitRise}, SlideSeconds).With(Ease::InCubic);
    if (i == 2) break;
    co_await out;
    co_await Seconds(PauseSeconds);
  }
}

}  // namespace tavix
