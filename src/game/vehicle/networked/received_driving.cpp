/*
 * Streams a car's controls, puts received ones into a copy's controller, and eases the copy's node
 * toward the last received pose. The only state kept between steps is the caller's
 * StreamFollowing, so each copy needs its own.
 */
#include "game/vehicle/networked/received_driving.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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
  // At `paused` 0 the gear and the fuel go out as 0 too, while direction, changingGear and
  // canControl go out unscaled.
  state.Write(car.gasInput * paused, car.brakeInput * paused, car.steerInput * paused, car.handbrakeInput * paused,
              car.boostInput * paused, car.clutchInput * paused, car.idleInput * paused,
              static_cast<int>(static_cast<float>(car.currentGear) * paused), car.direction, car.changingGear,
              car.fuelInput * paused, car.canControl);
}

bool ReadDrivingInputs(StateReader& state, DrivingInputs& inputs, bool& control) {
  // The order must match the writer's, clutch before idle, unlike the struct: two swapped floats
  // would still read without an error.
  return state.Read(inputs.gas, inputs.brake, inputs.steer, inputs.handbrake, inputs.boost, inputs.clutch, inputs.idle,
                    inputs.gear, inputs.direction, inputs.changingGear, inputs.fuel, control);
}

namespace {

bool Finite(std::initializer_list<float> values) {
  return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

/// `move` shortened to `most` metres.
Vec3 AtMost(Vec3 move, float most) {
  const float length = Length(move);
  return length > most ? move * (most / length) : move;
}

}  // namespace

void FollowSample(Node& node, Vec3 position, Quat rotation, Vec3 velocity, float age, float step,
                  StreamFollowing& following) {
  if (!Finite({position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, velocity.x,
               velocity.y, velocity.z, age}) ||
      rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w < 0.25f) {
    return;
  }
  following.sinceSnap += step;
  // sinceSnap starts at SnapsApart, so a new copy may jump at once.
  if (Length(node.Position() - position) >= SnapDistance && following.sinceSnap >= SnapsApart) {
    following.sinceSnap = 0;
    node.SetPose(position, Normalized(rotation));
    return;
  }
  const float share = std::clamp(FollowRate * step, 0.f, 1.f);
  const Vec3 predicted = position + AtMost(velocity, FastestCopy) * std::max(age, 0.f);
  // At 10 m away, 20 m/s, age 0.1 s and step 0.02 s, the share is 0.1 of 12 m: 1.2 m, under the
  // cap of 2.8 m.
  const Vec3 move = AtMost((predicted - node.Position()) * share, FastestCopy * step);
  node.SetPose(node.Position() + move, Slerp(node.Rotation(), Normalized(rotation), share));
}

}  // namespace tavix
