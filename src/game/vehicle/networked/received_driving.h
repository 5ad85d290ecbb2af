// How the copy of another player's car follows its owner's stream: it glides toward where the last sample says the
// car is now, and hands the received controls to its own controller, so that engine, wheels and sound follow the
// owner's. The open world's car and the drag race's car both drive their copies this way.
#pragma once

#include "game/vehicle/controller/vkt_car_controller.h"

namespace tavix {

class StateReader;
class StateWriter;

/// The owner's controls, as they reach its controller.
struct DrivingInputs {
  float gas = 0, brake = 0, steer = 0, handbrake = 0, boost = 0, idle = 0, clutch = 0, fuel = 1;
  int direction = 1, gear = 0;
  bool changingGear = false;

  void ApplyTo(VKT_CarControllerV3& car) const;
};

/// Streams `car`'s controls, each scaled by `paused` (1, or 0 while the owner's game is paused, which parks the
/// copies), and whether the car may be driven.
void WriteDrivingInputs(StateWriter& state, const VKT_CarControllerV3& car, float paused);
/// Takes what WriteDrivingInputs streamed; a short or mistyped sample fills neither `inputs` nor `control` (false).
[[nodiscard]] bool ReadDrivingInputs(StateReader& state, DrivingInputs& inputs, bool& control);

/// A copy further than this from the received place, in metres, jumps there.
inline constexpr float SnapDistance = 15;
/// The share of the way to the predicted place that a copy covers, per second.
inline constexpr float FollowRate = 5;
/// Whatever its owner streams, a copy goes no faster than any car of the game can, nitro and the tyre-blowing map
/// included (m/s), and jumps at most once in this many seconds: between jumps it drives there. So a copy does to the
/// cars it meets no more than a real car could.
inline constexpr float FastestCopy = 140;
inline constexpr float SnapsApart = 1;

/// What following the stream remembers of one copy.
struct StreamFollowing {
  float sinceSnap = SnapsApart;
};

/// Moves `node` a share of the way toward the received place advanced by the received velocity for the sample's age
/// (seconds), turning it toward the received rotation; beyond SnapDistance it jumps there. A sample that is not a
/// place at all moves nothing.
void FollowSample(Node& node, Vec3 position, Quat rotation, Vec3 velocity, float age, float step,
                  StreamFollowing& following);

}  // namespace tavix
