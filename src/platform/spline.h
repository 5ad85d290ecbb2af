// A road of waypoints with lanes, and a follower that runs a target point along it ahead of its object. The follower
// tells its object through `SplineHooks`: each new target point, each fork to choose at, each waypoint's method name
// and the end of the road.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/node.h"

namespace tavix {

struct SplinePoint {
  Vec3 position{0};
  std::uint8_t laneCount = 4;
  std::int8_t laneOffset = 0;
  /// Names a waypoint ("Spawn", "SpawnReverse"), or numbers a branch at a fork or merge ("0", "1", ...).
  std::string tag;
  std::vector<int> next, previous;
  /// What the follower calls on its object on reaching this waypoint; may be empty.
  std::string method;

  int LowestLane() const { return laneOffset - laneCount / 2; }
  int HighestLane() const { return laneOffset + laneCount / 2 - 1; }
};

class Spline : public Component {
 public:
  std::vector<SplinePoint> points;

  /// Appends a waypoint and returns its index.
  int Add(SplinePoint point);
  /// Links `from` to `to`, both ways.
  void Connect(int from, int to);
  bool Has(int index) const { return index >= 0 && index < static_cast<int>(points.size()); }
  const SplinePoint& Point(int index) const { return points.at(index); }
  /// The first waypoint with that tag or method name, or -1.
  int FindByTag(std::string_view tag) const;
  int FindByMethod(std::string_view method) const;
  /// Of unit length and level: toward the waypoint's first successor (from its first predecessor at the end), turned
  /// round when `reverse`.
  Vec3 Direction(int index, bool reverse = false) const;
};

/// What a follower's object answers. The follower finds it among the components of its own node.
class SplineHooks {
 public:
  virtual ~SplineHooks() = default;
  virtual void Move(Vec3 point) = 0;
  /// At a fork: `positions` are those of the branches' first waypoints. The answer moves the follower on itself.
  virtual void ChooseSubway(int index, const std::vector<Vec3>& positions) = 0;
  virtual void OnFinish() = 0;
  /// A waypoint's method name; a name that the object does not know is ignored.
  virtual void CallMethod(std::string_view name) = 0;
};

class SplineFollower : public Component {
 public:
  Ref<Spline> spline;
  /// The waypoint that the present segment starts from, and how far along it the target point is (0 to 1).
  int currentPoint = 0;
  float segment = 0;
  /// Applied in the road's frame: x to the right of the road's direction, y up, z along it.
  Vec3 pointOffset{0};
  bool reverse = false;
  /// How far ahead of its object the target point runs, in metres.
  float lookAhead = 10;

  /// Starts from `point`, or from its `branch`-th successor (predecessor when reversed) when that exists.
  void StartMovement(int point, int branch, float segmentFraction, bool reversed);
  void Stop() { moving_ = false; }
  bool IsMoving() const { return moving_; }
  /// The target point on the centre line, without the offset.
  Vec3 Position() const;
  /// Where the present segment leads: -1 at the end of the road.
  int NextPoint() const;
  /// The last target point handed to `Move`, with the offset.
  Vec3 Target() const { return target_; }

 private:
  /// Before the cars, which steer toward the target in their own update.
  int Order() const override { return -50; }
  void OnUpdate() override;

  SplineHooks* Hooks();
  bool Advance(float metres);
  void Arrive(int point);
  Vec3 OffsetTarget() const;

  bool moving_ = false;
  Vec3 target_{0};
};

}  // namespace tavix
