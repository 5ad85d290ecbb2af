#include "game/vehicle/networked/received_driving.h"

#include <algorithm>

namespace tavix {

void DrivingInputs::ApplyTo(VKT_CarControllerV3& car) const {
  car.gasInput = gas;
  car.brakeInput = brake;
  car.steerInput = steer;
  car.handbrakeInput = handbrake;
  car.boostInput = boost;
  car.idleInput = idle;
  car.clutchInput = clutch;
  car.currentGear = gear;
  car.direction = direction;
  car.changingGear = changingGear;
  car.fuelInput = fuel;
}

void FollowSample(Node& node, Vec3 position, Quat rotation, Vec3 velocity, float age, float step) {
  if (Length(node.Position() - position) >= SnapDistance) {
    node.SetPose(position, rotation);
    return;
  }
  const float share = std::clamp(FollowRate * step, 0.f, 1.f);
  node.SetPose(Lerp(node.Position(), position + velocity * age, share), Slerp(node.Rotation(), rotation, share));
}

}  // namespace tavix
