/*
 * Puts a splasher at the car's wheels once, then scales its sprays every frame. The spawner walks
 * the car's wheel list at start, hands each new splasher its wheel's collider and removes itself,
 * whether or not it made any. Splashers are made below the car's node because each looks for the
 * car among its parents on waking, and without one it does nothing.
 */
#include "game/world/lights/splasher.h"

#include <cmath>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "platform/wheel_collider.h"

namespace tavix {

void SplasherSpawner::OnStart() {
  const Template splasher = Resources::LoadTemplate(TemplatePath);
  if (splasher && carScript) {
    Node& holder = carScript->node.AddChild("Splashers");
    for (const Ref<VKT_WheelCollider>& wheel : carScript->allWheelColliders) {
      if (!wheel) continue;
      const Ref<Node> made = splasher.CreateAt(wheel->node.Position(), {}, holder);
      if (!made) continue;
      made->SetLocalRotation({});
      made->SetLocalScale(Vec3(1));
      if (const Ref<Splasher> splash = made->Find<Splasher>()) splash->wheelCollider = wheel->Find<WheelCollider>();
    }
  }
  Destroy();
}

float Splasher::SplashSize(float t, int i, int count, float carSpeed) {
  // Spreads the splashes over half a sine wave: with 4 of them at t = 0, splash 2 gets sin(Pi / 2)
  // = 1, and at 40 km/h its size is 0.5.
  return std::abs(std::sin(t + Pi / static_cast<float>(count) * static_cast<float>(i))) * Lerp(0.f, 1.f, carSpeed / 80);
}

void Splasher::OnWake() { carScript = FindInParents<VKT_CarControllerV3>(); }

void Splasher::OnUpdate() {
  if (!carScript) return;
  const float carSpeed = carScript->speed;
  t += Time::Delta() * Lerp(0.f, speed, carSpeed / 50);
  const bool grounded = wheelCollider && wheelCollider->IsGrounded();
  const int count = static_cast<int>(splashes.size());
  for (int i = 0; i < count; ++i) {
    if (!splashes[i]) continue;
    const float k = SplashSize(t, i, count, carSpeed);
    // Zero scale hides the spray while the wheel is in the air.
    splashes[i]->SetLocalScale(grounded ? Vec3(1.1f, k, k) : Vec3(0));
  }
  const Vec3 velocity = carScript->rigid ? carScript->rigid->velocity : Vec3{};
  // Sprays point against the motion; near standstill the velocity gives no steady direction.
  node.SetRotation(Length(velocity) > 0.1f ? LookRotation(-velocity) : Quat{});
}

}  // namespace tavix
