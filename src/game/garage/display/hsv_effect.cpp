/*
 * Recolours what an object shows, starting from a kept original each time, so that repeated
 * changes do not pile up on one another. Waking takes the copy first, then sets the hue,
 * saturation and value from their start numbers and paints; after that each setter stores its
 * number and repaints. The tweens go through the same getters and setters. The derived class
 * replaces where the picture or colour is taken from and where a plain colour is written to.
 */
#include "game/garage/display/hsv_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/image.h"

namespace tavix {

Color ShiftHsv(Color color, float hueShift, float saturation, float value) {
  Vec3 hsv = color.ToHsv();
  // Hue is a fraction of a full turn, so a hue of 0.9 shifted by 72 degrees makes 1.1 and wraps to
  // 0.1.
  hsv.x = std::fmod(hsv.x + hueShift / 360, 1.f);
  // fmod keeps the sign of its input: 0.1 shifted by -72 degrees gives -0.1, which this brings to
  // 0.9.
  if (hsv.x < 0) hsv.x += 1;
  hsv.y = std::clamp(hsv.y * saturation, 0.f, 1.f);
  hsv.z = std::clamp(hsv.z * value, 0.f, 1.f);
  return Color::FromHsv(hsv, color.a);
}

namespace {

void Recolour(const Picture& from, Texture& into, float hue, float saturation, float value) {
  for (std::size_t i = 0; i < from.pixels.size() && i < into.picture.pixels.size(); ++i) {
    into.picture.pixels[i] = Color32(ShiftHsv(from.pixels[i].ToColor(), hue, saturation, value));
  }
  into.Changed();
}

}  // namespace

void HSVEffect::OnWake() {
  TakeCopy();
  hue_ = startHueShift;
  saturation_ = startSaturation;
  value_ = startValue;
  Repaint();
}

void HSVEffect::TakeCopy() {
  const Ref<Image> image = node.Find<Image>();
  if (!image) return;
  if (image->sprite && image->sprite->texture) {
    const Sprite& shown = *image->sprite;
    original_ = shown.texture->picture;
    copy_ = std::make_shared<Texture>(*original_, shown.texture->wrap);
    // The widget gets a new sprite around the copy, so that others showing the old sprite keep
    // their colours.
    image->sprite = std::make_shared<Sprite>(Sprite{shown.name, copy_, shown.area, shown.symbol});
  } else {
    originalColour_ = image->color;
  }
}

void HSVEffect::Repaint() {
  if (original_ && copy_) return Recolour(*original_, *copy_, hue_, saturation_, value_);
  if (const Ref<Image> image = node.Find<Image>()) image->color = ShiftHsv(originalColour_, hue_, saturation_, value_);
}

void HSVEffect::HueShift(float degrees) {
  hue_ = degrees;
  Repaint();
}

void HSVEffect::Saturation(float factor) {
  saturation_ = factor;
  Repaint();
}

void HSVEffect::Value(float factor) {
  value_ = factor;
  Repaint();
}

Tween HSVEffect::Towards(float (HSVEffect::*get)() const, void (HSVEffect::*set)(float), float to, float duration) {
  return Animate(Property<float>{this, [this, get] { return (this->*get)(); },
                                 [this, set](float value) { (this->*set)(value); }})
      .To(to, duration);
}

Tween HSVEffect::DOHue(float to, float duration) {
  // Both arguments name the same overloaded method; the parameter types of Towards pick the getter
  // first and the setter second.
  return Towards(&HSVEffect::HueShift, &HSVEffect::HueShift, to, duration);
}

Tween HSVEffect::DOSaturation(float to, float duration) {
  return Towards(&HSVEffect::Saturation, &HSVEffect::Saturation, to, duration);
}

Tween HSVEffect::DOValue(float to, float duration) {
  return Towards(&HSVEffect::Value, &HSVEffect::Value, to, duration);
}

void HSVEffectSprite::OnWake() {
  HSVEffect::OnWake();
  // Round and round the hues, each round from the start again.
  DOHue(360, CycleTime).Loop(Forever, LoopMode::Restart);
}

void HSVEffectSprite::TakeCopy() {
  const Ref<MeshRenderer> renderer = node.Find<MeshRenderer>();
  // Checked before OwnMaterial is asked for, so that an object with nothing to paint keeps the
  // defaults.
  if (!renderer || renderer->materials.empty() || !renderer->materials[0]) return;
  const MaterialPtr material = renderer->OwnMaterial();
  if (material->texture) {
    original_ = material->texture->picture;
    copy_ = std::make_shared<Texture>(*original_, material->texture->wrap);
    material->texture = copy_;
  } else {
    originalColour_ = material->color;
  }
}

void HSVEffectSprite::Repaint() {
  if (original_ && copy_) return HSVEffect::Repaint();
  const Ref<MeshRenderer> renderer = node.Find<MeshRenderer>();
  if (renderer && !renderer->materials.empty() && renderer->materials[0]) {
    renderer->OwnMaterial()->color = ShiftHsv(originalColour_, HueShift(), Saturation(), Value());
  }
}

}  // namespace tavix
