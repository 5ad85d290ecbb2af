// Shifts the hue and scales the saturation and value of what an object shows, on a copy of its own: `HSVEffect` a
// widget's picture, `HSVEffectSprite` a renderer's material, which also cycles through every hue by itself.
#pragma once

#include <memory>
#include <optional>

#include "platform/color.h"
#include "platform/node.h"
#include "platform/texture.h"
#include "platform/tween.h"

namespace tavix {

/// The picture's colour with its hue turned by `hueShift` degrees and its saturation and value multiplied.
Color ShiftHsv(Color color, float hueShift, float saturation, float value);

class HSVEffect : public Component {
 public:
  float startHueShift = 0, startSaturation = 1, startValue = 1;

  float HueShift() const { return hue_; }
  float Saturation() const { return saturation_; }
  float Value() const { return value_; }
  void HueShift(float degrees);
  void Saturation(float factor);
  void Value(float factor);

  /// From the present value to `to`, over `duration` seconds.
  Tween DOHue(float to, float duration);
  Tween DOSaturation(float to, float duration);
  Tween DOValue(float to, float duration);

 protected:
  void OnWake() override;
  /// Takes this object's own copy of what it shows, and remembers the original.
  virtual void TakeCopy();
  virtual void Repaint();

  /// What the copy is painted from: its picture, or its colour where it has none.
  std::optional<Picture> original_;
  Color originalColour_;
  TexturePtr copy_;

 private:
  Tween Towards(float (HSVEffect::*get)() const, void (HSVEffect::*set)(float), float to, float duration);

  float hue_ = 0, saturation_ = 1, value_ = 1;
};

class HSVEffectSprite : public HSVEffect {
 public:
  /// Seconds of one round of the hues.
  static constexpr float CycleTime = 12;

 private:
  void OnWake() override;
  void TakeCopy() override;
  void Repaint() override;
};

}  // namespace tavix
