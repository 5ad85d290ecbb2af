#include "game/world/traffic.h"

#include <cmath>

#include "platform/time.h"

namespace tavix {

float TrafficPath::Length() const {
  float length = 0;
  for (std::size_t i = 0; i < points.size(); ++i) length += Distance(points[i], points[(i + 1) % points.size()]);
  return length;
}

void TrafficPath::Sample(float distance, Vec3& position, Vec3& forward) const {
  const float length = Length();
  if (points.size() < 2 || length <= 0) {
    position = points.empty() ? Vec3() : points.front();
    forward = Axis::Forward;
    return;
  }
  distance = std::fmod(distance, length);
  if (distance < 0) distance += length;
  for (std::size_t i = 0;; i = (i + 1) % points.size()) {
    const Vec3 from = points[i], to = points[(i + 1) % points.size()];
    const float span = Distance(from, to);
    if (distance <= span || i + 1 == points.size()) {
      forward = span > 0 ? (to - from) / span : Axis::Forward;
      position = from + forward * std::min(distance, span);
      return;
    }
    distance -= span;
  }
}

void StreetTrafficCar::OnUpdate() {
  distance += speed * Time::Delta();
  Place();
}

void StreetTrafficCar::Place() {
  if (!path) return;
  Vec3 position, forward;
  path->Sample(distance, position, forward);
  node.SetPose(position, LookRotation(forward, Axis::Up));
}

}  // namespace tavix
