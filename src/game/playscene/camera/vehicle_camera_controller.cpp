/*
 * Runs the current camera mode once per late update. Enabling starts a routine that waits for a
 * car, initialises the modes and opens the current one; until it sets ready_, late updates do
 * nothing. A mode change is only a write to `mode`: the next late update sees that it differs from
 * prevMode_ and calls OnDisable on the old mode, then OnEnable, Reset and Update on the new one.
 */
#include "game/playscene/camera/vehicle_camera_controller.h"

#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace tavix {

// The array must keep the order of Mode, since the enum value is the index. A value outside it
// makes at() throw.
CameraMode& VehicleCameraController::ModeObject(Mode which) {
  const std::array<CameraMode*, ModeCount> all{&interiorCamera,   &smoothFollow, &closeCameraFollow,
                                               &highCameraFollow, &streetCamera, &mouseOrbit,
                                               &wheelCamera,      &lookAt,       &fixedCamera};
  return *all.at(static_cast<int>(which));
}

void VehicleCameraController::NextCameraMode() {
  if (!IsEnabled()) return;
  int next = static_cast<int>(mode) + 1;
  if (next >= static_cast<int>(cameraModes_.size())) next = 0;
  // FixedCam is the last of the cycle, so skipping it means going back to the first mode.
  if (next == static_cast<int>(Mode::FixedCam) && Scene::Name() == NoFixedCameraScene) next = 0;
  mode = static_cast<Mode>(next);
}

void VehicleCameraController::ResetCamera(bool resetMode) {
  if (resetMode) mode = Mode::SmoothFollow;
  if (!IsEnabled() || cameraModes_.empty()) return;
  At(mode).Reset(node, target, targetOffset_);
}

void VehicleCameraController::OnEnable() {
  cameraModes_.clear();
  for (int i = 0; i < ModeCount; ++i) cameraModes_.push_back(&ModeObject(static_cast<Mode>(i)));
  StartRoutine(EnableDelayed());
}

Routine VehicleCameraController::EnableDelayed() {
  co_await Until([this] { return static_cast<bool>(target); });
  for (int i = 0; i < ModeCount; ++i) {
    cameraModes_[i]->controller = this;
    // Only the smooth follow measures the car here; the other modes get no target until they are
    // enabled or reset.
    cameraModes_[i]->Initialize(node, i == static_cast<int>(Mode::SmoothFollow) ? target : nullptr);
  }
  AcquireTarget();
  ComputeTargetOffset();
  prevTarget_ = target;
  At(mode).OnEnable(node, target, targetOffset_);
  At(mode).Reset(node, target, targetOffset_);
  prevMode_ = mode;
  ready_ = true;
}

void VehicleCameraController::AcquireTarget() {
  targetRigidbody_ = nullptr;
  if (followCenterOfMass && target) {
    targetRigidbody_ = target->Find<Rigidbody>();
    if (targetRigidbody_) localTargetOffset_ = targetRigidbody_->CenterOfMass();
  }
  ResetCamera(false);
}

void VehicleCameraController::ComputeTargetOffset() {
  // The centre of mass is kept in the car's axes and turned into world axes anew each frame, as
  // the car rotates.
  targetOffset_ = followCenterOfMass && targetRigidbody_ && target ? target->Rotation() * localTargetOffset_ : Vec3{};
}

void VehicleCameraController::OnLateUpdate() {
  if (!ready_ || cameraModes_.empty()) return;
  if (target != prevTarget_) {
    AcquireTarget();
    prevTarget_ = target;
  }
  ComputeTargetOffset();
  if (mode != prevMode_) {
    At(prevMode_).OnDisable(node, target, targetOffset_);
    At(mode).OnEnable(node, target, targetOffset_);
    At(mode).Reset(node, target, targetOffset_);
    prevMode_ = mode;
  }
  At(mode).Update(node, target, targetOffset_);
}

void VehicleCameraController::OnDisable() {
  if (!cameraModes_.empty()) At(mode).OnDisable(node, target, targetOffset_);
}

}  // namespace tavix
