/*
 * Fits a sphere collider to the rendered bounds of the garage's car and animates its radius
 * between sizes taken from that measurement. One instance is kept: a second one destroys its own
 * node as it wakes. UpdateCollider has to measure a car before Expand and Shrink have a size to
 * aim for, as `r` starts at 0.
 */
#include "game/garage/display/main_menu_camera_collider.h"

#include "game/garage/garage.h"
#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/tween.h"

namespace tavix {

void MainMenuCameraCollider::OnWake() {
  if (Instance && Instance.Get() != this) {
    node.Destroy();
    return;
  }
  Instance = this;
}

void MainMenuCameraCollider::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void MainMenuCameraCollider::UpdateCollider() {
  if (!col || !Garage::Instance || !Garage::Instance->car) return;
  const Node& car = *Garage::Instance->car;
  Bounds box;
  box.Include(car.Position());
  for (const Ref<MeshRenderer>& renderer : car.FindAllInChildren<MeshRenderer>()) {
    if (!renderer->WorldBounds().IsEmpty()) box.Include(renderer->WorldBounds());
  }
  col->center = Vec3(0, 0, box.Center().z);
  r = box.Size().z / 2;
  // A car 4 m long gives an `r` of 2 and a radius of 1; Expand then grows it to 2 and Shrink takes
  // it to 0.4.
  col->radius = r * 0.5f;
}

void MainMenuCameraCollider::Expand() {
  if (col) Animate(col->radius).To(r, Change).With(Ease::OutSine);
}

void MainMenuCameraCollider::Shrink() {
  if (col) Animate(col->radius).To(r * 0.2f, Change).With(Ease::OutSine);
}

void MainMenuCameraCollider::Enable() {
  if (col) col->SetEnabled(true);
}

void MainMenuCameraCollider::Disable() {
  if (col) col->SetEnabled(false);
}

}  // namespace tavix
