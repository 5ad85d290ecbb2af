// The on-foot camera: over the walking driver's shoulder, pulled in toward it in half-metre steps until it sees the
// driver past whatever stands between. Degrees and metres.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class CharacterOrbitCamera : public Component {
 public:
  Ref<Node> player;
  Vec3 pivotOffset{0, 1, 0};
  Vec3 camOffset{0.4f, 0.5f, -2};
  float smooth = 10;
  float maxVerticalAngle = 30, minVerticalAngle = -60;
  float horizontalAimingSpeed = 6, verticalAimingSpeed = 6;
  /// Horizontal and vertical view angles.
  float angleH = 0, angleV = 0;
  /// Input axes that turn the view, in degrees per unit, and whether the view swings round behind a walking player.
  std::string lookAxisX = "Look X", lookAxisY = "Look Y";
  bool followsPlayer = false;

  void SetPlayer(Ref<Node> target);
  void SetTargetOffsets(Vec3 pivot, Vec3 cam);
  void ResetTargetOffsets();
  void SetXCamOffset(float x) { targetCamOffset_.x = x; }
  void SetYCamOffset(float y) { targetCamOffset_.y = y; }
  void ResetYCamOffset() { targetCamOffset_.y = camOffset.y; }
  void SetMaxVerticalAngle(float angle) { targetMaxVerticalAngle_ = angle; }
  void ResetMaxVerticalAngle() { targetMaxVerticalAngle_ = maxVerticalAngle; }
  float GetCurrentPivotMagnitude(Vec3 finalPivotOffset) const { return Length(finalPivotOffset - smoothPivotOffset_); }

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  bool ViewClear(Vec3 point, float reach) const;

  Vec3 smoothPivotOffset_, smoothCamOffset_, targetPivotOffset_, targetCamOffset_;
  float relCameraPosMag_ = 0;
  float targetMaxVerticalAngle_ = 30;
};

}  // namespace tavix
