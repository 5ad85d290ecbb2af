// A sphere around the car on the garage stand, grown and shrunk on cue, for the menu's camera to keep its distance
// from. Nothing in the game drives it; a scene's events may.
#pragma once

#include "platform/node.h"

namespace tavix {

class SphereCollider;

class MainMenuCameraCollider : public Component {
 public:
  static inline Ref<MainMenuCameraCollider> Instance;
  /// Seconds of a grow or a shrink.
  static constexpr float Change = 0.2f;

  Ref<SphereCollider> col;
  /// Half the car's length, in metres.
  float r = 0;

  /// Fits the sphere to the car on the stand: its middle on the car's centre along z, half as wide as `r`.
  void UpdateCollider();
  void Expand();
  void Shrink();
  void Enable();
  void Disable();

 private:
  void OnWake() override;
  void OnDestroy() override;
};

}  // namespace tavix
