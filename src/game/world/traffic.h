// Traffic that keeps to the roads: cars moved along a closed path of road points, pushed by nothing.
#pragma once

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

class StreetTrafficCar final : public Component {
 public:
  Ref<TrafficPath> path;
  float speed = 14;    ///< Metres a second.
  float distance = 0;  ///< Along the path.

 private:
  void OnStart() override { Place(); }
  void OnUpdate() override;
  void Place();
};

}  // namespace tavix
