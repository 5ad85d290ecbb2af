/*
 * Moves cars along a closed loop by distance travelled, setting their pose directly. Each frame a
 * car looks ahead from the pose of the frame before, turns the gap into a speed, adds that to its
 * distance and places itself on the path. The distance is never wrapped in the car, only inside
 * Sample.
 */
#include "game/world/traffic.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {

float TrafficPath::Length() const {
  float length = 0;
  for (std::size_t i = 0; i < points.size(); ++i) length += Distance(points[i], points[(i + 1) % points.size()]);
  return length;
}

void TrafficPath::Sample(float distance, Vec3& position, Vec3& forward) const {
  const float length = Length();
  // Too few points, or points all in one place, give no heading; this also keeps a zero length out
  // of fmod.
  if (points.size() < 2 || length <= 0) {
    position = points.empty() ? Vec3() : points.front();
    forward = Axis::Forward;
    return;
  }
  distance = std::fmod(distance, length);
  // fmod keeps the sign: on a loop of 100, -30 becomes 70.
  if (distance < 0) distance += length;
  for (std::size_t i = 0;; i = (i + 1) % points.size()) {
    const Vec3 from = points[i], to = points[(i + 1) % points.size()];
    const float span = Distance(from, to);
    // The last span takes whatever rounding has left over, so the search ends within one lap, and
    // `min` below keeps the place on the span.
    if (distance <= span || i + 1 == points.size()) {
      forward = span > 0 ? (to - from) / span : Axis::Forward;
      position = from + forward * std::min(distance, span);
      return;
    }
    distance -= span;
  }
}

float TrafficSpeed(float cruise, float current, std::optional<float> gap, float dt) {
  // Stops this far short of the obstacle, and starts slowing this far beyond that.
  constexpr float Standoff = 5, Slowing = 12, Braking = 9, Pickup = 3;
  float wanted = cruise;
  // With a cruise of 14, a gap of 11 gives 14 x 0.5 = 7; 17 or more leaves the full 14, and 5 or
  // less gives 0.
  if (gap) wanted = cruise * Clamp01((*gap - Standoff) / Slowing);
  if (wanted < current) return std::max(wanted, current - Braking * dt);
  return std::min(wanted, current + Pickup * dt);
}

void StreetTrafficCar::OnStart() {
  current_ = speed;
  Place();
}

std::optional<float> StreetTrafficCar::GapAhead() const {
  constexpr float Radius = 0.8f, Reach = 20;
  const Vec3 forward = node.Forward();
  // Starts the sphere clear of the car's own nose: 2.25 + 0.8 + 0.2 = 3.25 m ahead of the node for
  // a length of 4.5.
  const Vec3 front = node.Position() + forward * (length / 2 + Radius + 0.2f) + Axis::Up * 0.9f;
  const std::optional<RaycastHit> hit =
      Physics::SphereCast(front, Radius, forward, Reach, Physics::DefaultCasts, Triggers::Ignore);
  // Only what moves: the road, the kerbs and the buildings along it are no reason to wait.
  if (!hit || !hit->rigidbody || hit->rigidbody->node.IsWithin(node)) return std::nullopt;
  return hit->distance;
}

void StreetTrafficCar::OnUpdate() {
  current_ = TrafficSpeed(speed, current_, GapAhead(), Time::Delta());
  distance += current_ * Time::Delta();
  Place();
}

void StreetTrafficCar::Place() {
  if (!path) return;
  Vec3 position, forward;
  path->Sample(distance, position, forward);
  node.SetPose(position, LookRotation(forward, Axis::Up));
}

}  // namespace tavix
