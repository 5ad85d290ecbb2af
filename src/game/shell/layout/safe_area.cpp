/*
 * Turns the screen's safe area into side insets for the rectangle. Waking, being enabled and the
 * shared notch event lead to FixSize, which starts a routine that measures one frame later. Each
 * waking fitter raises the event itself, so the others fit again too.
 */
#include "game/shell/layout/safe_area.h"

#include "game/shell/layout/notch_manager.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

constexpr float ShownFrom = 0.1f;

void Place(const Ref<UiRect>& margin, float x, bool shown) {
  if (!margin) return;
  margin->position.x = x;
  margin->node.SetActive(shown);
}

}  // namespace

// On a screen 2400 wide with a safe area from 120 to 2400 and a scale of 2, left is 120 / 2 = 60
// and right is 0.
SafeAreaFit SafeAreaFit::For(float screenWidth, Rect safeArea, float scale) {
  const float left = safeArea.min.x, right = screenWidth - safeArea.max.x;
  return {left / scale, right / scale};
}

void iOSSafeArea::OnWake() {
  NotchManager::Ensure();
  NotchManager::OnUpdateNotch.Subscribe(this, &iOSSafeArea::FixSize);
  // Every fitter of the scene fits again.
  NotchManager::OnUpdateNotch.Raise();
}

void iOSSafeArea::OnDestroy() { NotchManager::OnUpdateNotch.Unsubscribe(this); }

void iOSSafeArea::FixSize() {
  // A fitter on an inactive node skips the event; OnEnable makes up for it.
  if (node.IsActive()) StartRoutine(Fit());
}

Routine iOSSafeArea::Fit() {
  co_await NextFrame();
  if (_canvasScaleFactor < 0 || scaledFor_ != Screen::Size()) {
    const Ref<Canvas> canvas = node.FindInParents<Canvas>();
    _canvasScaleFactor = canvas ? canvas->Scale() : 1;
    scaledFor_ = Screen::Size();
  }
  const SafeAreaFit fit = SafeAreaFit::For(Screen::Size().x, Screen::SafeArea(), _canvasScaleFactor);
  UiRect& rect = node.Get<UiRect>();
  // The right offset is negative because it moves the right edge inwards.
  rect.SetOffsets({fit.left, 0}, {-fit.right, 0});
  // The right filler shows too, on a screen with a cut-out at the right.
  Place(marginRight, -fit.right, fit.right > ShownFrom);
  Place(marginLeft, -fit.left, fit.left > ShownFrom);
  // Only the sides are fitted, so the upper and lower fillers stay hidden.
  Place(marginUp, 0, false);
  Place(marginDown, 0, false);
}

}  // namespace tavix
