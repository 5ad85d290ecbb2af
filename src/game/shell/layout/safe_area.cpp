#include "game/shell/layout/safe_area.h"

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

SafeAreaFit SafeAreaFit::For(float screenWidth, Rect safeArea, float scale) {
  const float left = safeArea.min.x, right = screenWidth - safeArea.max.x;
  return {left / scale, right / scale};
}

void iOSSafeArea::FixSize() {
  if (node.IsActive()) StartRoutine(Fit());
}

Routine iOSSafeArea::Fit() {
  co_await NextFrame();
  const Ref<Canvas> canvas = node.FindInParents<Canvas>();
  const float scale = canvas ? canvas->Scale() : 1;
  const SafeAreaFit fit = SafeAreaFit::For(Screen::Size().x, Screen::SafeArea(), scale);
  UiRect& rect = node.Get<UiRect>();
  rect.SetOffsets({fit.left, 0}, {-fit.right, 0});
  // The right filler shows too, on a screen with a cut-out at the right.
  Place(marginRight, -fit.right, fit.right > ShownFrom);
  Place(marginLeft, -fit.left, fit.left > ShownFrom);
  Place(marginUp, 0, false);
  Place(marginDown, 0, false);
}

}  // namespace tavix
