#include "platform/ui/color_picker.h"

#include "platform/ui/image.h"

namespace tavix {
namespace {

/// 0..1 across the rectangle, clamped.
Vec2 Share(const UiRect& area, Vec2 window) {
  const Rect box = area.WindowRect();
  const Vec2 size = box.max - box.min;
  return {Clamp01(size.x > 0 ? (window.x - box.min.x) / size.x : 0),
          Clamp01(size.y > 0 ? (window.y - box.min.y) / size.y : 0)};
}

bool Inside(const UiRect& area, Vec2 window) {
  const Rect box = area.WindowRect();
  return window.x >= box.min.x && window.x <= box.max.x && window.y >= box.min.y && window.y <= box.max.y;
}

}  // namespace

void ColorPicker::SetValue(Color value) {
  if (value == value_) return;
  value_ = value;
  const Vec3 hsv = value.ToHsv();
  // A grey or black has no hue of its own, and black no saturation: the handles stay where they were.
  hsv_ = {hsv.y > 0 && hsv.z > 0 ? hsv.x : hsv_.x, hsv.z > 0 ? hsv.y : hsv_.y, hsv.z};
  Show();
  onChanged.Raise(value_);
}

void ColorPicker::Move(Vec3 hsv) {
  hsv_ = hsv;
  const Color moved = Color::FromHsv(hsv, value_.a);
  const bool changed = moved != value_;
  value_ = moved;
  Show();
  if (changed) onChanged.Raise(value_);
}

void ColorPicker::OnPress(const Pointer& pointer) {
  onHue_ = hueStrip && Inside(*hueStrip, pointer.start) && !(square && Inside(*square, pointer.start));
  OnDrag(pointer);
}

void ColorPicker::OnDrag(const Pointer& pointer) {
  if (onHue_) {
    if (!hueStrip) return;
    // The top of the strip is the same red as its bottom.
    Move({std::min(Share(*hueStrip, pointer.position).y, 0.9999f), hsv_.y, hsv_.z});
    return;
  }
  const Vec2 share = Share(square ? *square : rect, pointer.position);
  Move({hsv_.x, share.x, share.y});
}

void ColorPicker::Show() {
  if (squareHue) squareHue->color = Color::FromHsv({hsv_.x, 1, 1});
  if (squareHandle) {
    squareHandle->anchorMin = squareHandle->anchorMax = {hsv_.y, hsv_.z};
  }
  if (hueHandle) hueHandle->anchorMin.y = hueHandle->anchorMax.y = hsv_.x;
  if (preview) preview->color = value_.WithAlpha(1);
}

}  // namespace tavix
