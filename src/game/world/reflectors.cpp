/*
 * Scales a reflector's glare every frame by its distance from the player's car and by how squarely
 * the car points at it. A routine begun at start waits until either dashboard has a car; until
 * then the update returns early.
 */
#include "game/world/reflectors.h"

#include "game/playscene/hud/car_dashboard.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/networked_dr_car.h"
#include "platform/mesh_renderer.h"

namespace tavix {

Vec3 Reflectors::GlareScale(float distance, float facing) {
  const float s = Lerp(20.f, 0.f, distance / 60);
  // At 30 m `s` is 10; facing 0.75 then halves it, so f = 5 and the scale is (10, 10, 5).
  const float f = Lerp(0.f, s, Clamp01((facing - 0.5f) * 2));
  return {2 * f, 2 * f, f};
}

void Reflectors::OnStart() {
  renderer_ = Find<MeshRenderer>();
  StartRoutine(WaitForCar());
}

Routine Reflectors::WaitForCar() {
  co_await Until([] {
    return (CarDashboard::Instance && CarDashboard::Instance->PlayerCar) ||
           (DR_CarDashboard::Instance && DR_CarDashboard::Instance->playerCar);
  });
  if (CarDashboard::Instance && CarDashboard::Instance->PlayerCar) {
    car_ = CarDashboard::Instance->PlayerCar;
  } else if (DR_CarDashboard::Instance && DR_CarDashboard::Instance->playerCar) {
    car_ = DR_CarDashboard::Instance->playerCar->node;
  }
}

void Reflectors::OnUpdate() {
  if (!car_) return;
  const Vec3 toReflector = node.Position() - car_->Position();
  const float distance = Length(toReflector);
  // At zero distance there is no direction to divide out, so the glare is none.
  const float facing = distance > 0 ? Dot(car_->Forward(), toReflector / distance) : 0;
  const Vec3 scale = GlareScale(distance, facing);
  node.SetLocalScale(scale);
  if (renderer_) renderer_->SetEnabled(scale.x >= 1);
}

}  // namespace tavix
