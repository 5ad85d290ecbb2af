// Small parts that a car or scene may carry: a rotation held fixed, a shadow that keeps pointing down under its car,
// a suspension arm that swings with its wheel, a rear-view mirror that runs only while its car is driven, and a key
// that reloads the scene. Degrees and metres.
#pragma once

#include "platform/node.h"

namespace tavix {

class Camera;
class VKT_CarControllerV3;
class WheelCollider;

/// Keeps its node at the local rotation it had when made.
class VKT_LockRot : public Component {
 private:
  void OnWake() override { rotation_ = node.LocalRotation(); }
  void OnLateUpdate() override { node.SetLocalRotation(rotation_); }

  Quat rotation_;
};

/// Keeps a shadow pointing straight down while it turns with its car's yaw.
class VKT_ShadowRotConst : public Component {
 private:
  void OnLateUpdate() override;
};

/// Swings an arm about its local x axis by the wheel's travel: `angleFactor` degrees per metre from full droop.
class VKT_SuspensionArm : public Component {
 public:
  Ref<WheelCollider> wheel;
  float angleFactor = 40, offset = 0;

  /// The wheel's travel up from full droop, in metres, for a contact `distance` below the top of travel.
  static float Travel(float suspensionDistance, float distance);

 private:
  void OnWake() override { rest_ = node.LocalRotation(); }
  void OnPhysicsStep() override;

  Quat rest_;
};

/// A rear-view mirror's camera, on only while its car may be driven.
class VKT_Mirror : public Component {
 public:
  Ref<Camera> mirrorCamera;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<VKT_CarControllerV3> car_;
};

/// Loads the scene again when R is let go.
class VKTResetScene : public Component {
 private:
  void OnUpdate() override;
};

}  // namespace tavix
