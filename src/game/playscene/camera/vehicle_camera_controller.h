// The camera rig that films the player's car. It owns one object per way of filming, keeps one of them current and
// hands it the rig, the car and the car's centre of mass after all movement of each frame. Its first child carries the
// rendering camera.
#pragma once

#include <array>
#include <vector>

#include "game/playscene/camera/car_cameras.h"
#include "game/playscene/camera/chase_cameras.h"
#include "game/playscene/camera/watching_cameras.h"
#include "platform/node.h"

namespace tavix {

class Rigidbody;

class VehicleCameraController : public Component {
 public:
  /// Also the order of the cycle.
  enum class Mode {
    Interior,
    SmoothFollow,
    CloseCamera,
    HighCamera,
    StreetCamera,
    MouseOrbit,
    WheelCamera,
    LookAt,
    FixedCam
  };
  static constexpr int ModeCount = 9;
  /// The map that has no roadside cameras.
  static constexpr const char* NoFixedCameraScene = "TestDrive";

  Mode mode = Mode::SmoothFollow;
  Ref<Node> target;
  bool followCenterOfMass = true;
  /// Whether the chase and orbit modes pull the camera in front of obstacles, and what those casts hit.
  bool cameraCollisions = true;
  LayerMask collisionMask = AllLayers & ~MaskOf(2);

  StreetCamera streetCamera;
  WheelCamera wheelCamera;
  CameraSmoothFollow smoothFollow;
  CloseCameraFollow closeCameraFollow;
  HighCameraFollow highCameraFollow;
  AnimatedCamera animatedCamera;  ///< Not in the cycle.
  CameraMouseOrbit mouseOrbit;
  CameraLookAt lookAt;
  FixedCamera fixedCamera;
  CameraInterior interiorCamera;

  /// The next mode of the cycle, from the next frame on; skips the roadside cameras where the map has none.
  void NextCameraMode();
  /// Back to the smooth follow when `resetMode`; the current mode starts over.
  void ResetCamera(bool resetMode);
  /// Once the first car was taken: it stays set.
  bool IsReady() const { return ready_; }
  Vec3 TargetOffset() const { return targetOffset_; }
  CameraMode& ModeObject(Mode which);

 private:
  int Order() const override { return 100; }  ///< After the car's own late work.
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  Routine EnableDelayed();
  void AcquireTarget();
  void ComputeTargetOffset();
  CameraMode& At(Mode which) { return *cameraModes_.at(static_cast<int>(which)); }

  Mode prevMode_ = Mode::SmoothFollow;
  std::vector<CameraMode*> cameraModes_;
  Ref<Node> prevTarget_;
  Ref<Rigidbody> targetRigidbody_;
  Vec3 localTargetOffset_{}, targetOffset_{};
  bool ready_ = false;
};

}  // namespace tavix
