/*
 * Draws the place number over a car and bobs the finish sign. Setup shows and tints the marker by
 * slot, SetPlace writes the number and pulses it, and OnLateUpdate keeps it facing the camera. The
 * sign swings by tweens that start one another.
 */
#include "game/racing/drag/race_place.h"

#include <algorithm>

#include "game/racing/drag/networked_dr_car.h"
#include "platform/camera.h"
#include "platform/rooms.h"
#include "platform/tween.h"

namespace tavix {

const std::array<Color, 4> RacePlace::colors{Color{1, 1, 1, 0.588f}, Color{1, 0, 0, 0.588f}, Color{0, 1, 1, 0.588f},
                                             Color{1, 1, 0, 0.588f}};

Color RacePlace::ColorOf(int slot) {
  const int count = static_cast<int>(colors.size());
  // The second modulo brings a negative slot back into range: -1 gives -1, then 3, which is
  // yellow.
  return colors[static_cast<std::size_t>(((slot % count) + count) % count)];
}

void RacePlace::Setup(Networked_DRCar& car) {
  owner_ = car;
  // In a room the index counts from 1, so index 1 takes slot 0, white.
  Setup(Rooms::InRoom() ? car.CarIndex() - 1 : car.CarIndex());
}

void RacePlace::Setup(int slot) {
  node.SetActive(true);
  Color tint = ColorOf(slot);
  tint.a = 1;
  for (const Ref<Image>& sprite : bgSprites) {
    if (sprite) sprite->color = tint;
  }
}

void RacePlace::SetPlace(int place) {
  place_ = place;
  if (text) text->text = std::to_string(place);
  Fade(0.7f, 0.5f, 0);
  // Starts as the dimming to 0.7 ends at 0.5 s, so each new place shows as one dip.
  Fade(1, 1, 0.5f);
}

void RacePlace::Fade(float end, float seconds, float delay) {
  if (text) Animate(text->color.a).To(end, seconds).After(delay);
  for (const Ref<Image>& sprite : bgSprites) {
    if (sprite) Animate(sprite->color.a).To(end, seconds).After(delay);
  }
}

void RacePlace::OnLateUpdate() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vec3 away = node.Position() - camera->node.Position();
  const float distance = glm::length(away);
  if (distance > 0.01f) node.SetRotation(LookRotation(away));
  // Closer than this, a marker keeps the size it has here on screen rather than filling it.
  constexpr float FullSizeFrom = 12;  // m
  // At 6 m the scale is 0.5; nearer than 1.2 m it stays at 0.1.
  node.SetLocalScale(Vec3(std::clamp(distance / FullSizeFrom, 0.1f, 1.f)));
}

void FinishLine::OnStart() {
  if (!finishPop) return;
  const Vec3 start = finishPop->LocalPosition();
  Animate(LocalPositionOf(*finishPop)).To(start + Vec3{0, offset, 0}, 2).With(Ease::InOutSine).Then([this] {
    Move(false);
  });
}

void FinishLine::Move(bool up) {
  if (!finishPop) return;
  // Each leg is measured from where the last one ended, so up and down cancel out.
  const Vec3 at = finishPop->LocalPosition() + Vec3{0, up ? offset : -offset, 0};
  Animate(LocalPositionOf(*finishPop)).To(at, 2).With(Ease::InOutSine).Then([this, up] { Move(!up); });
}

}  // namespace tavix
