// Draws all that is see-through, far to near: transparent surfaces, sprites and overlays.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/sprites.h"
#include "engine/render/surfaces.h"

namespace tavix::engine {

class BlendPass {
 public:
  BlendPass();

  /// Sorts `surfaces`. Returns the number of triangles.
  int Draw(const View& view, std::vector<Surface>& surfaces, const SurfacePass& pass, SurfacePainter& painter);

 private:
  void UploadSprites();
  void DrawSprites(std::size_t first, std::size_t count, bool lamps);

  std::shared_ptr<TextureStore> textures_ = TextureStore::Shared();
  TexturePtr atlas_;
  Program plain_{"sprite"}, lampLit_{"sprite", {"LAMPS"}};
  VertexBuffer buffer_;
  std::vector<Sprite> sprites_;
  std::vector<SpriteVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace tavix::engine
