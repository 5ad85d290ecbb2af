// A point of view. Every running camera draws, along its node's forward axis, to the screen or to its target.
// Screen points are pixels from the bottom left.
#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/listed.h"

namespace tavix {

class RenderTexture;

/// How space is flattened into a picture.
struct Lens {
  float fieldOfView = 60;  ///< Vertical, in degrees.
  float nearClip = 0.3f, farClip = 1000;
  float orthographicSize = 0;  ///< Above 0 there is no perspective, and this is half the view's height in metres.

  Mat4 Projection(float aspect) const;
};

class Camera final : public Listed<Camera>, public Lens {
 public:
  static constexpr const char* MainTag = "MainCamera";

  LayerMask layers = AllLayers;
  /// Of the cameras that draw to the screen, only the one with the highest priority is seen.
  int priority = 0;
  bool drawsSky = true;
  Color background = Colors::Black;  ///< Where no sky is drawn. May be clear, for a target.
  std::shared_ptr<RenderTexture> target;

  /// The running camera whose node has MainTag.
  static Ref<Camera> Main();
  /// The one whose view is on the screen. Among equals, the one enabled last.
  static Ref<Camera> OnScreen();

  /// Of its target, or of the screen.
  Vec2 PixelSize() const;
  Mat4 ViewProjection() const;
  /// z is the distance in front of the camera, negative behind it.
  Vec3 WorldToScreen(Vec3 point) const;
  /// Starts on the near plane.
  Ray ScreenRay(Vec2 point) const;
  bool Sees(const Bounds& bounds) const;

 private:
  void OnEnable() override;

  int enabledAt_ = 0;
};

}  // namespace tavix
