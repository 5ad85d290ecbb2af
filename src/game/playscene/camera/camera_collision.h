// Keeps the vehicle controller's own chase camera out of walls: the camera hangs a few metres behind the point the
// chase puts it at, and comes in when scenery stands between.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class VKT_Camera;

class CameraCollision : public Component {
 public:
  /// Seconds of smoothing on the way in and on the way out.
  float clipMoveTime = 0, returnTime = 0;
  float sphereCastRadius = 0.1f;
  /// The nearest the camera comes to the chase's point.
  float closestDistance = 0;
  /// What the camera passes through: a body with this tag.
  std::string dontClipTag = "Player";

  /// Something stands in the way and holds the camera in.
  bool protecting() const { return protecting_; }
  float CurrentDistance() const { return m_CurrentDist; }

  /// How far behind the chase's point the camera stands with nothing in the way.
  static constexpr float OriginalDistance = 3;

 private:
  /// After the chase has put the camera for the frame.
  int Order() const override { return 10; }
  void OnWake() override;
  void OnLateUpdate() override;
  /// How far back the camera may stand from `origin`, looking along `forward`: to the nearest hit that counts.
  float FreeDistance(Vec3 origin, Vec3 forward);
  bool Passes(const Collider& collider) const;

  Ref<VKT_Camera> VKTCam;
  float m_OriginalDist = OriginalDistance, m_CurrentDist = OriginalDistance;
  float moveVelocity_ = 0;
  Vec3 origin_{0}, placed_{0};
  bool protecting_ = false;
};

}  // namespace tavix
