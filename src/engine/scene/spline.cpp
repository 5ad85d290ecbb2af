/*
 * Keeps a road as waypoints joined by two-way links, and leads an object along it by a target
 * point. OnUpdate pushes that point forward in one-metre steps until it is far enough in front of
 * the node; Advance turns the metres into a share of the current segment, and Arrive deals with a
 * reached waypoint, its hook and its branches. StartMovement sets moving_, without which OnUpdate
 * does nothing. Hooks may restart the follower in the middle of a step, so its state is read again
 * after they run.
 */
#include "platform/spline.h"

#include <algorithm>
#include <cmath>

namespace tavix {

int Spline::Add(SplinePoint point) {
  points.push_back(std::move(point));
  return static_cast<int>(points.size()) - 1;
}

void Spline::Connect(int from, int to) {
  // One unknown index drops the whole link, so `next` and `previous` stay mirror images. A pair
  // connected twice is stored twice and counts as two branches.
  if (!Has(from) || !Has(to)) return;
  points[from].next.push_back(to);
  points[to].previous.push_back(from);
}

int Spline::FindByTag(std::string_view tag) const {
  for (int i = 0; i < static_cast<int>(points.size()); ++i)
    if (points[i].tag == tag) return i;
  return -1;
}

int Spline::FindByMethod(std::string_view method) const {
  for (int i = 0; i < static_cast<int>(points.size()); ++i)
    if (points[i].method == method) return i;
  return -1;
}

Vec3 Spline::Direction(int index, bool reverse) const {
  if (!Has(index)) return Axis::Forward;
  const SplinePoint& at = points[index];
  Vec3 along{0};
  // At a fork the first link decides. A waypoint with nothing after it takes the direction of the
  // segment that leads to it.
  if (!at.next.empty() && Has(at.next.front())) {
    along = points[at.next.front()].position - at.position;
  } else if (!at.previous.empty() && Has(at.previous.front())) {
    along = at.position - points[at.previous.front()].position;
  }
  along.y = 0;
  // Waypoints on one spot, or straight above each other, leave no direction on the ground, and
  // normalizing a zero vector would give NaN.
  if (glm::length(along) < 1e-4f) return reverse ? -Axis::Forward : Axis::Forward;
  along = glm::normalize(along);
  return reverse ? -along : along;
}

namespace {

const std::vector<int>& Ahead(const SplinePoint& point, bool reverse) { return reverse ? point.previous : point.next; }

}  // namespace

void SplineFollower::StartMovement(int point, int branch, float segmentFraction, bool reversed) {
  if (!spline || !spline->Has(point)) return;
  reverse = reversed;
  const auto& ahead = Ahead(spline->Point(point), reverse);
  currentPoint = point;
  // A branch other than the first starts on that branch's first waypoint.
  if (branch > 0 && branch < static_cast<int>(ahead.size())) currentPoint = ahead[branch];
  segment = std::clamp(segmentFraction, 0.f, 1.f);
  moving_ = true;
  // Kept so that OnUpdate can tell whether the target has moved since the last Move().
  target_ = OffsetTarget();
  if (SplineHooks* hooks = Hooks()) hooks->Move(target_);
}

int SplineFollower::NextPoint() const {
  if (!spline || !spline->Has(currentPoint)) return -1;
  const auto& ahead = Ahead(spline->Point(currentPoint), reverse);
  return ahead.empty() ? -1 : ahead.front();
}

Vec3 SplineFollower::Position() const {
  if (!spline || !spline->Has(currentPoint)) return node.Position();
  const Vec3 from = spline->Point(currentPoint).position;
  const int next = NextPoint();
  // With `segment` at 0.25 between x = 0 and x = 8, the position is x = 2.
  return next < 0 ? from : glm::mix(from, spline->Point(next).position, segment);
}

Vec3 SplineFollower::OffsetTarget() const {
  const Vec3 along = spline->Direction(currentPoint, reverse);
  // A quarter turn on the ground: along (0, 0, 1) gives right (1, 0, 0). Reversed travel flips
  // both.
  const Vec3 right{along.z, 0, -along.x};
  return Position() + right * pointOffset.x + Axis::Up * pointOffset.y + along * pointOffset.z;
}

SplineHooks* SplineFollower::Hooks() {
  for (const Ref<Component>& component : node.FindAll<Component>())
    if (auto* hooks = dynamic_cast<SplineHooks*>(component.Get())) return hooks;
  return nullptr;
}

void SplineFollower::Arrive(int point) {
  // Set before the hook is called, so that a StartMovement() from inside it is not overwritten.
  currentPoint = point;
  segment = 0;
  const SplinePoint& reached = spline->Point(point);
  SplineHooks* hooks = Hooks();
  if (!reached.method.empty() && hooks) hooks->CallMethod(reached.method);
  if (!moving_) return;
  // Looked up through currentPoint, as the hook may have put the follower on another waypoint.
  const auto& ahead = Ahead(spline->Point(currentPoint), reverse);
  if (ahead.empty()) {
    moving_ = false;
    if (hooks) hooks->OnFinish();
  } else if (ahead.size() > 1 && hooks) {
    std::vector<Vec3> positions;
    // The positions keep the order of the links, so an index into them is also a branch number for
    // StartMovement().
    for (const int branch : ahead) positions.push_back(spline->Point(branch).position);
    hooks->ChooseSubway(0, positions);
  }
}

bool SplineFollower::Advance(float metres) {
  const int next = NextPoint();
  if (next < 0) {
    moving_ = false;
    if (SplineHooks* hooks = Hooks()) hooks->OnFinish();
    return false;
  }
  const float length = glm::distance(spline->Point(currentPoint).position, spline->Point(next).position);
  if (length < 1e-3f) {
    Arrive(next);
    return moving_;
  }
  // One metre on a segment of 4 adds 0.25, so the fourth call arrives. Whatever reaches past the
  // waypoint is dropped, as Arrive() sets `segment` to 0.
  segment += metres / length;
  if (segment >= 1) Arrive(next);
  return moving_;
}

void SplineFollower::OnUpdate() {
  if (!moving_ || !spline || !spline->Has(currentPoint)) return;
  // The target point keeps `lookAhead` in front of the object, measured on the ground and along the road.
  constexpr float Step = 1;
  // The cap ends the loop on a closed road that is too small for the target ever to get
  // `lookAhead` in front.
  for (int steps = 0; steps < 400 && moving_; ++steps) {
    Vec3 toTarget = OffsetTarget() - node.Position();
    toTarget.y = 0;
    const Vec3 along = spline->Direction(currentPoint, reverse);
    if (glm::dot(toTarget, along) >= lookAhead) break;
    const int before = currentPoint;
    if (!Advance(Step)) break;
    // A hook that moved the follower elsewhere stands for this frame's step.
    if (currentPoint != before && segment == 0 && steps > 200) break;
  }
  if (!moving_) return;
  const Vec3 target = OffsetTarget();
  if (glm::distance(target, target_) < 1e-4f) return;
  target_ = target;
  if (SplineHooks* hooks = Hooks()) hooks->Move(target_);
}

}  // namespace tavix
