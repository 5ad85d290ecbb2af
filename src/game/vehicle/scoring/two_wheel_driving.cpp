/*
 * Raises and lowers the car by changing the wheel colliders' radii. The physics step watches speed
 * and steering: a flick accepted by FlickTally starts the Rise routine, which grows one side's
 * front and rear wheels over many frames. Another hard steer, a collision, low speed or the mode
 * going off calls ResetTwoWheels, which has no effect until the rise has finished.
 */
#include "game/vehicle/scoring/two_wheel_driving.h"

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/particles.h"
#include "platform/time.h"
#include "platform/wheel_collider.h"

namespace tavix {

void TwoWheelDriving::OnStart() { car_ = FindInChildren<VKT_CarControllerV3>(); }

void TwoWheelDriving::OnPhysicsStep() {
  if (!car_) return;
  const bool up = onRightWheels || (onLeftWheels && !reseting);
  if (useTwoWheels && car_->speed > 60 && car_->FrontLeftWheelCollider) {
    const float steer = car_->FrontLeftWheelCollider->steerAngle;
    if (up) {
      // The angle that starts the stunt also ends it: once up, steering past 27 degrees either way
      // brings the car down.
      if (steer > 27 || steer < -27 || car_->OnCollision) ResetTwoWheels();
    } else if (!goingTwoWheels && (steer > 27 || steer < -27)) {
      if (const auto side = flick_.HardSteer(steer > 27, Time::Now())) GoTwoWeels(*side);
    }
  } else if (up) {
    ResetTwoWheels();
  }
}

void TwoWheelDriving::GoTwoWeels(int side) {
  if (!useTwoWheels || onLeftWheels || onRightWheels || (side != 0 && side != 1)) return;
  StartRoutine(Rise(side));
}

Routine TwoWheelDriving::Rise(int side) {
  goingTwoWheels = true;
  (side == 1 ? onLeftWheels : onRightWheels) = true;
  Ref<VKT_WheelCollider> front = side == 1 ? car_->FrontLeftWheelCollider : car_->FrontRightWheelCollider;
  Ref<VKT_WheelCollider> rear = side == 1 ? car_->RearLeftWheelCollider : car_->RearRightWheelCollider;
  if (!front || !rear) {
    goingTwoWheels = false;
    co_return;
  }
  for (const auto& wheel : {front, rear}) {
    wheel->useSkidMarks = false;
    for (const auto& smoke : wheel->Particles()) smoke->node.SetActive(false);
  }
  // Saved before the wheels grow, as ResetTwoWheels may need them. Slot 0 is the front and 1 the
  // rear, whichever side rises.
  groundRadius_[0] = front->Physics().radius;
  groundRadius_[1] = rear->Physics().radius;
  const float frontTarget = groundRadius_[0] * 3.5f, rearTarget = groundRadius_[1] * 3.5f;
  while (!reseting && front && rear) {
    float& a = front->Physics().radius;
    float& b = rear->Physics().radius;
    a = Lerp(a, frontTarget, LerpSpeed);
    b = Lerp(b, rearTarget, LerpSpeed);
    // The easing only nears its target, so a small margin ends it. A 0.4 m tyre heads for 1.4 m,
    // reaches 0.455 m after the first step and gets within the margin after about 204.
    if (a > frontTarget - 0.00001f && b > rearTarget - 0.00001f) break;
    co_await NextFrame();
  }
  goingTwoWheels = false;
}

void TwoWheelDriving::ResetTwoWheels() {
  if (goingTwoWheels || !car_) return;
  reseting = true;
  // Each tyre goes back to its own radius, a burst one onto its rim; without a tyre model, to where it stood.
  const Ref<CarBurnout> tyres = node.FindInChildren<CarBurnout>();
  const auto lower = [&](const Ref<VKT_WheelCollider>& wheel, float before) {
    if (!wheel) return;
    wheel->useSkidMarks = true;
    // A radius of 0 stands for no usable answer and selects the saved one.
    const float radius = tyres ? tyres->GroundRadius(wheel) : 0;
    wheel->Physics().radius = radius > 0 ? radius : before;
  };
  if (onLeftWheels) {
    lower(car_->FrontLeftWheelCollider, groundRadius_[0]);
    lower(car_->RearLeftWheelCollider, groundRadius_[1]);
  } else if (onRightWheels) {
    lower(car_->FrontRightWheelCollider, groundRadius_[0]);
    lower(car_->RearRightWheelCollider, groundRadius_[1]);
  }
  // Cleared together and last: the branches above need the side flags to know which wheels to
  // lower, and GoTwoWeels refuses a new rise while either is set.
  onRightWheels = onLeftWheels = reseting = false;
  if (const Ref<NetworkedCar> player = Find<NetworkedCar>())
    player->UseParticlesLOD(VKT_CarControllerV3::WheelType::BIASED);
}

}  // namespace tavix
