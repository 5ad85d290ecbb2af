// The camera that films a flying drone: behind and above it, placed firmly after all movement or damped in the
// physics step, or on board at the drone's camera mount, looking ahead with a pitch that the player sets.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

class Drone_Controller;
class Rigidbody;

class Drone_Camera : public Component {
 public:
  enum class CameraMode { thirdPerson, firstPerson };
  enum class FollowMode { firm, smooth };

  float followSmoothing = 0.1f;
  /// On enabling, take distance, height and angle from where the camera stands.
  bool autoPosition = true;
  float height = 1, distance = 2;
  float angle = 18;  ///< Degrees of pitch; positive looks down.
  float fpsMinAngle = -20, fpsMaxAngle = 70;
  Ref<Drone_Controller> target;
  Ref<Node> fpsPosition;
  CameraMode cameraMode = CameraMode::thirdPerson;
  FollowMode followMode = FollowMode::firm;
  bool gyroscopeEnabled = false;  ///< On board: level, with no roll.
  std::vector<Ref<Rigidbody>> jitterRigidBodies;
  Vec3 distV{0};
  float angleV = 0;
  float scrollForce = 0;  ///< On-board pitch offset, degrees; positive looks down.

  void ChangeCameraMode();
  void ChangeFollowMode();
  void ChangeGyroscope() { gyroscopeEnabled = !gyroscopeEnabled; }

 private:
  void OnEnable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnPhysicsStep() override;
  Routine TakePlacement();
  void Interpolate(bool on);
  Vec3 Behind(float yaw) const;

  RoutineHandle waiting_;
};

}  // namespace tavix
