#include "game/vehicle/networked/received_driving.h"

#include <algorithm>

#include "platform/network_view.h"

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

void WriteDrivingInputs(StateWriter& state, const VKT_CarControllerV3& car, float paused) {
  state.Write(car.gasInput * paused, car.brakeInput * paused, car.steerInput * paused, car.handbrakeInput * paused,
              car.boostInput * paused, car.clutchInput * paused, car.idleInput * paused,
              static_cast<int>(static_cast<float>(car.currentGear) * paused), car.direction, car.changingGear,
              car.fuelInput * paused, car.canControl);
}

bool ReadDrivingInputs(StateReader& state, DrivingInputs& inputs, bool& control) {
  return state.Read(inputs.gas, inputs.brake, inputs.steer, inputs.handbrake, inputs.boost, inputs.clutch, inputs.idle,
                    inputs.gear, inputs.direction, inputs.changingGear, inputs.fuel, control);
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
