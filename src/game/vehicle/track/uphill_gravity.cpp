/*
 * Replaces world gravity for a car on walls and loops. Markers refresh their direction and
 * distance each frame; the car's component collects those its sphere touches and turns them into
 * one acceleration each physics step. A sticky marker switches the own car between that blend and
 * falling towards its own underside.
 */
#include "game/vehicle/track/uphill_gravity.h"

#include <algorithm>

#include "game/playscene/hud/car_dashboard.h"
#include "game/playscene/play_rules.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"

namespace tavix {

void UphillGravityPointer::CalcGravityDir() {
  // With the marker's up at (1, 0, 0) and a blend of 0.5, the mix is (-0.5, -0.5, 0), normalised
  // to about (-0.71, -0.71, 0).
  gravityDir = Normalized(Lerp(Normalized(-node.Up()), Vec3{0, -1, 0}, originalGravityBlend));
}

void UphillGravityPointer::OnUpdate() {
  CalcGravityDir();
  gravityRot = node.EulerAngles();
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  if (hud && hud->PlayerCar) distance = Distance(node.Position(), hud->PlayerCar->Position());
}

void UphillGravityPointer::OnTriggerEnter(Collider& other) {
  if (!sticky) return;
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  const Ref<UphillCarGravity> gravity = other.node.Find<UphillCarGravity>();
  if (!gravity || !hud || !hud->PlayerCar || &gravity->node.Root() != &*hud->PlayerCar) return;
  // A toggle: one sticky marker turns the mode on and the next turns it off.
  gravity->sticky = !gravity->sticky;
}

void UphillCarGravity::OnStart() {
  rigid = FindInParents<Rigidbody>();
  auto& sphere = node.Add<SphereCollider>();
  sphere.radius = Reach;
  sphere.isTrigger = true;
}

void UphillCarGravity::OnTriggerEnter(Collider& other) {
  if (other.node.tag != "GravityDir") return;
  const Ref<UphillGravityPointer> marker = other.node.Find<UphillGravityPointer>();
  // A marker is listed once, however often it is reported, so it cannot weigh double in the blend.
  if (marker && std::ranges::find(gravityPointers, marker) == gravityPointers.end()) gravityPointers.push_back(marker);
}

void UphillCarGravity::OnTriggerExit(Collider& other) {
  if (other.node.tag != "GravityDir") return;
  const Ref<UphillGravityPointer> marker = other.node.Find<UphillGravityPointer>();
  std::erase(gravityPointers, marker);
}

void UphillCarGravity::OnPhysicsStep() {
  if (!rigid) return;
  Vec3 extra;
  if (sticky) {
    // With the car's up at (1, 0, 0) this is (-9.81, 0, 0), a pull into the wall.
    extra = -GRAVITY_ACC * node.Up();
  } else {
    // Destroyed markers must go before the loop below dereferences them.
    std::erase_if(gravityPointers, [](const Ref<UphillGravityPointer>& marker) { return !marker; });
    std::vector<GravityMarker> near;
    for (const auto& marker : gravityPointers) near.push_back({marker->gravityDir, std::max(marker->distance, 0.01f)});
    gravityDir = BlendGravity(near);
    extra = GRAVITY_ACC * Normalized(gravityDir);
  }
  // The second term cancels the world's own gravity, so the car falls along gravityDir alone.
  rigid->AddForce(extra + GRAVITY_ACC * Axis::Up, ForceMode::Acceleration);
}

}  // namespace tavix
