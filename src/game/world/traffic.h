// Traffic that keeps to the roads: cars moved along a closed path of road points, pushed by nothing, that wait for
// whatever stands in their lane.
#pragma once

#include <optional>
#include <vector>

#include "platform/node.h"

namespace tavix {

/// A closed loop of points along one lane, in the world's frame.
class TrafficPath final : public Component {
 public:
  std::vector<Vec3> points;

  float Length() const;
  /// The place and heading that far along the loop; distances wrap.
  void Sample(float distance, Vec3& position, Vec3& forward) const;
};

/// How fast a traffic car goes this frame, in metres a second: it cruises at `cruise`, slows for whatever stands in
/// its lane `gap` metres ahead and stops short of it, braking harder than it speeds up again.
float TrafficSpeed(float cruise, float current, std::optional<float> gap, float dt);

class StreetTrafficCar final : public Component {
 public:
  Ref<TrafficPath> path;
  float speed = 14;     ///< Cruising, metres a second.
  float distance = 0;   ///< Along the path.
  float length = 4.5f;  ///< Bumper to bumper, metres: where it looks ahead from.

  float CurrentSpeed() const { return current_; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void Place();
  /// How far ahead, in metres, a car, a walker or anything else that moves stands in its lane.
  std::optional<float> GapAhead() const;

  float current_ = 0;
};

}  // namespace tavix
