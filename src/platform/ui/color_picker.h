// A colour chosen by hue, saturation and value: a square of saturation (left to right) and value (bottom to top)
// beside a strip of hues (bottom to top).
#pragma once

#include "platform/color.h"
#include "platform/ui/controls.h"

namespace tavix {

class Image;

class ColorPicker final : public DragArea {
 public:
  /// The two areas that take a finger; a touch belongs to the one it began on. Either may be absent.
  Ref<UiRect> square, hueStrip;
  /// Their handles, whose anchors the colour moves; the square's image takes the pure hue. Any may be absent.
  Ref<UiRect> squareHandle, hueHandle;
  Ref<Image> squareHue, preview;
  /// Raised for every change of the colour, from code too.
  Event<Color> onChanged;

  /// Exactly the colour last given, until a finger moves it; a finger keeps the alpha.
  Color Value() const { return value_; }
  void SetValue(Color value);
  Vec3 Hsv() const { return hsv_; }

 private:
  void OnEnable() override { Show(); }
  void OnPress(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void Show();
  void Move(Vec3 hsv);

  Color value_ = Colors::White;
  Vec3 hsv_{0, 0, 1};
  bool onHue_ = false;
};

}  // namespace tavix
