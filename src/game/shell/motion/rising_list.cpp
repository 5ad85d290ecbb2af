/*
 * Places the list a parent's height lower each time it is enabled, then tweens its top and bottom
 * edges separately to their resting offsets. While isChanging is set, OnUpdate turns the gap
 * between the edges into extra row spacing.
 */
#include "game/shell/motion/rising_list.h"

#include "platform/tween.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

// A rectangle's top-edge offset is OffsetMax().y, and its bottom-edge offset OffsetMin().y.
float Top(const UiRect& rect) { return rect.OffsetMax().y; }
float Bottom(const UiRect& rect) { return rect.OffsetMin().y; }
void SetEdges(UiRect& rect, float top, float bottom) {
  rect.SetOffsets({rect.OffsetMin().x, bottom}, {rect.OffsetMax().x, top});
}

}  // namespace

void InAnimationUI::OnEnable() {
  if (!rect) rect = Find<UiRect>();
  if (!vert) vert = Find<StackLayout>();
  if (!rect) return;
  // Measured only once, because a list hidden in mid-rise would later give a moving offset and a
  // spread spacing as its resting ones.
  if (!measured_) {
    measured_ = true;
    offset = Top(*rect);
    if (vert) spacing = vert->spacing;
  }
  const Ref<Node> parent = node.Parent();
  const float height = parent ? parent->Get<UiRect>().Size().y : 0;
  SetEdges(*rect, -height - offset, offset - height);
  if (vert) vert->spacing = spacing;
  isChanging = true;
  UiRect& moving = *rect;
  // The top arrives in 0.2 seconds and the bottom in 0.3. Each tween writes its own edge and
  // passes the other through as it stands, so they can run together; the slower one ends the
  // change.
  Animate<float>(Top(moving), [&moving](float top) { SetEdges(moving, top, Bottom(moving)); })
      .To(offset, 0.2f)
      .With(Ease::OutSine);
  Animate<float>(Bottom(moving), [&moving](float bottom) { SetEdges(moving, Top(moving), bottom); })
      .To(-offset, 0.3f)
      .With(Ease::OutSine)
      .Then([this] { isChanging = false; });
}

void InAnimationUI::OnUpdate() {
  if (!isChanging || !useSpacing || !vert || !rect) return;
  // With offset 0 and spacing 10, a top at -100 and a bottom at -300 give 10 + 100 = 110.
  vert->spacing = spacing + 0.5f * (Top(*rect) - Bottom(*rect)) + offset;
}

}  // namespace tavix
