// The garage's camera: it orbits a pivot on the stand. One finger that starts off the menus turns it, a pinch (the
// mouse wheel) zooms, and a tab that works on one spot of the car frames that spot and limits how far it turns.
#pragma once

#include "platform/math.h"
#include "platform/node.h"

namespace tavix {

class ZentraOrbitCamera : public Component {
 public:
  Ref<Node> target;  ///< The pivot; its home is where it stands at start.
  float distance = 7.5f, minDistance = 4.5f, maxDistance = 11;
  float xSpeed = 0.25f, ySpeed = 0.15f;  ///< Degrees per pixel of drag.
  float zoomSpeed = 0.6f;                ///< Metres per notch.
  float dampening = 0.85f;               ///< Per frame, of the turning velocities.
  float yMinLimit = 2, yMaxLimit = 40;   ///< Pitch, degrees.
  float autoRotateSpeed = 4;             ///< Degrees per second while nobody turns it.
  bool autoRotate = true;

  float yaw = -35, pitch = 10;  ///< Degrees.
  bool focused = false;
  /// The decal studio: the pivot goes where the studio moves it, and the camera does not turn by itself.
  bool IsDecalMode = false;

  /// Back to the home pivot and view.
  void Default();
  /// The menu's entrance: from close by and to one side, the camera swings out to its home view.
  void StartScene();
  /// Frames a wheel from its own side of the car: close, low, and turning only a little either way.
  void FocusWheel(const Node& wheel, Vec3 carCentre);
  /// Frames a drone on its stand from the front, a little above, turning only a little either way.
  void FocusDrone(const Node& stand);
  // The views of the car on the stand that the tabs ask for: its front left wheel, its rear left wheel, both from
  // the side, and the driven wheel from behind, where its smoke goes. Without a car they change nothing.
  void FrontWheel();
  void BackWheel();
  void Wheels();
  void Smoke();
  /// Looks at `point` from `distance`, from the front of `facing`, turning only a little either way.
  void FocusPoint(Vec3 point, float distance, Quat facing);
  /// Turns by this much, as a finger would.
  void Turn(Vec2 pixels);
  void Zoom(float notches);
  /// The pivot, in the world.
  Vec3 Pivot() const { return pivot_; }
  Vec3 HomePivot() const { return home_; }
  void SetPivot(Vec3 pivot) { pivot_ = pivot; }
  /// Looks the way a decal projector with this rotation throws its picture.
  void MatchDecalRotation(Quat rotation);
  /// Back to the home view, keeping the pitch range it was given.
  void ResetFocus();

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  /// Looks at `pivot` from `out`, that far, turning `limit` degrees either way.
  void Focus(Vec3 pivot, Vec3 out, float distance, float limit);

  Vec3 home_, pivot_;
  float homeDistance_ = 0, homeYaw_ = 0, homePitch_ = 0;
  float targetDistance_ = 0;
  Vec2 velocity_{0};
  bool dragging_ = false;
  float yawLimit_ = 0;  ///< 0 turns freely; otherwise degrees either side of `yawCentre_`.
  float yawCentre_ = 0;
  float idle_ = 0;
  bool intro_ = false;
};

}  // namespace tavix
