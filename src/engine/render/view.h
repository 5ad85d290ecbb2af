// One picture to be drawn: from where, of what, and in what light.
#pragma once

#include <vector>

#include "engine/render/frustum.h"
#include "platform/camera.h"
#include "platform/environment.h"

namespace tavix {
class BlobShadow;
class MeshRenderer;
}  // namespace tavix

namespace tavix::engine {

/// Where the shaders find their textures.
enum TextureUnit { SurfaceUnit, ShadowUnit, LampUnit, ReflectionUnit };

struct View {
  /// The running scene.
  static View Of(const Camera& camera, Vec2 pixels, bool upsideDown);

  View(Vec3 eye, Quat rotation, const Lens& lens, Vec2 pixels, bool upsideDown);

  bool Shows(const Node& node) const { return layers & MaskOf(node.Layer()); }
  Vec3 ToSun() const { return lighting.sunRotation * -Axis::Forward; }
  /// How large a metre is on the picture, at that distance.
  float PixelsPerMetre(float distance) const;

  Vec3 eye, right, up, forward;
  Lens lens;
  Vec2 pixels;
  bool upsideDown;  ///< For a texture, whose first row is its top one.
  Mat4 viewProjection;
  Frustum frustum;
  float zoom = 1;  ///< Things count as this many times nearer, for draw distances and detail levels.

  LayerMask layers = AllLayers;
  const std::vector<MeshRenderer*>* meshes = nullptr;
  const std::vector<BlobShadow*>* blobs = nullptr;
  bool inScene = false;  ///< With its lamps, particles, flares and overlays.

  Lighting lighting;
  float shadowRadius = 0;  ///< 0 for no shadows.
  bool drawsSky = false;
  Color background;
};

}  // namespace tavix::engine
