// A ribbon that a moving node leaves behind, turned toward the camera and soft at its edges.
#pragma once

#include <deque>

#include "platform/curve.h"
#include "platform/listed.h"

namespace tavix {

class Trail final : public Listed<Trail> {
 public:
  struct Point {
    Vec3 position;
    float time = 0;
  };

  float time = 0.5f;  ///< Scaled seconds that a point lasts.
  float startWidth = 0.2f, endWidth = 0;
  Gradient colors;  ///< From the node, at 0, to the tail, at 1.
  bool glows = true;
  bool emitting = true;

  void Clear() { points_.clear(); }
  /// Oldest first.
  const std::deque<Point>& Points() const { return points_; }

 private:
  int Order() const override;
  void OnDisable() override;
  void OnLateUpdate() override;

  std::deque<Point> points_;
};

}  // namespace tavix
