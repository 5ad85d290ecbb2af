/*
 * Gathers sprites and overlays, merges them with the caller's transparent surfaces into one
 * back-to-front list, and draws that list in runs. Draw sorts surfaces and sprites by the same
 * ranks the merged list uses, so an entry's index is its place in the sorted vector and, for a
 * sprite, in the vertex buffer too. UploadSprites therefore has to run after that sort and before
 * DrawSprites.
 */
#include "engine/render/blend_pass.h"

#include <algorithm>

#include "engine/render/overlay.h"
#include "engine/render/sprite_atlas.h"

namespace tavix::engine {
namespace {

/// Lower ones are drawn first.
using Rank = std::pair<int, float>;

// Distance is negated so that the farther of two surfaces with one order ranks lower: distances 20
// and 5 give -20 and -5, and -20 is drawn first.
Rank SurfaceRank(const Surface& surface) { return {surface.material->order, -surface.distance}; }
Rank SpriteRank(const Sprite& sprite) { return {sprite.order, -sprite.distance}; }

/// One thing to draw: an index into the sorted list of its kind.
struct Entry {
  enum Kind { OfSurface, OfSprite, OfOverlay };

  Rank rank;
  Kind kind;
  std::size_t index;

  // Compares rank, then kind, then index, so equal ranks keep the order of their sorted vector and
  // the indices within a run are consecutive.
  auto operator<=>(const Entry&) const = default;
};

}  // namespace

BlendPass::BlendPass()
    : buffer_(sizeof(SpriteVertex), {{3, GL_FLOAT, offsetof(SpriteVertex, position)},
                                     {2, GL_FLOAT, offsetof(SpriteVertex, uv)},
                                     {4, GL_UNSIGNED_BYTE, offsetof(SpriteVertex, color)},
                                     {3, GL_FLOAT, offsetof(SpriteVertex, look)}}) {
  lampLit_.Use();
  lampLit_.Set("lampMap", LampUnit);
}

int BlendPass::Draw(const View& view, std::vector<Surface>& surfaces, const SurfacePass& pass,
                    SurfacePainter& painter) {
  sprites_.clear();
  CollectSprites(view, sprites_);
  const OverlayView overlayView{view.viewProjection, view.eye, view.layers};
  std::vector<Overlay> overlays;
  if (view.inScene) {
    for (OverlaySource* source : OverlaySource::All()) source->CollectOverlays(overlayView, overlays);
  }
  std::ranges::stable_sort(surfaces, {}, SurfaceRank);
  std::ranges::stable_sort(sprites_, {}, SpriteRank);
  UploadSprites();

  std::vector<Entry> entries;
  for (std::size_t i = 0; i < surfaces.size(); ++i) entries.push_back({SurfaceRank(surfaces[i]), Entry::OfSurface, i});
  for (std::size_t i = 0; i < sprites_.size(); ++i) entries.push_back({SpriteRank(sprites_[i]), Entry::OfSprite, i});
  for (std::size_t i = 0; i < overlays.size(); ++i) {
    // Overlays rank at order 0, so they mix by distance with the surfaces and sprites of that
    // order.
    entries.push_back({{0, -Distance(overlays[i].position, view.eye)}, Entry::OfOverlay, i});
  }
  std::ranges::sort(entries);

  const auto drawnTogether = [&](const Entry& a, const Entry& b) {
    if (a.kind != b.kind || a.kind == Entry::OfOverlay) return false;
    return a.kind == Entry::OfSurface || sprites_[a.index].texture == sprites_[b.index].texture;
  };
  int triangles = 2 * static_cast<int>(sprites_.size());
  glEnable(GL_BLEND);
  // Depth is still tested but not written, so see-through things do not cut holes into each other.
  glDepthMask(false);
  for (std::size_t first = 0, end = 0; first < entries.size(); first = end) {
    const Entry& entry = entries[first];
    for (end = first + 1; end < entries.size() && drawnTogether(entry, entries[end]);) ++end;
    // Set again for each run, as an overlay's own drawing may have left another blend function.
    // The factors expect premultiplied colour.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (entry.kind == Entry::OfSurface)
      triangles += painter.Draw(std::span(surfaces).subspan(entry.index, end - first), pass);
    if (entry.kind == Entry::OfSprite) DrawSprites(entry.index, end - first, pass.lamps);
    if (entry.kind == Entry::OfOverlay) overlays[entry.index].draw();
  }
  glDepthMask(true);
  glDisable(GL_BLEND);
  return triangles;
}

void BlendPass::UploadSprites() {
  if (sprites_.empty()) return;
  if (!atlas_) atlas_ = MakeSpriteAtlas();
  vertices_.clear();
  indices_.clear();
  for (const Sprite& sprite : sprites_) {
    // Must come before the insert, as the size is the number of the sprite's first corner: the
    // second sprite gets 4, 5, 6 and 4, 6, 7.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(vertices_.size() + corner);
    vertices_.insert(vertices_.end(), sprite.corners.begin(), sprite.corners.end());
  }
  buffer_.Upload(vertices_, indices_);
}

void BlendPass::DrawSprites(std::size_t first, std::size_t count, bool lamps) {
  constexpr std::size_t IndicesPerSprite = 6;
  (lamps ? lampLit_ : plain_).Use();
  // A sprite without a texture of its own uses the shared atlas. The whole run has the first one's
  // texture.
  const TexturePtr* own = sprites_[first].texture;
  textures_->Bind(own ? *own : atlas_, SurfaceUnit);
  buffer_.Draw(first * IndicesPerSprite, count * IndicesPerSprite);
}

}  // namespace tavix::engine
