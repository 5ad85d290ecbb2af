/*
 * Paints a sky into square textures and reuses them while the sky, the sun's direction and the
 * haze stay exactly equal. Prepare() puts the wanted painting at the front of the list and Draw()
 * reads whichever is there, so a Draw() needs a Prepare() for the same view before it. Paint()
 * serves both the dome and the reflections, with different defines.
 */
#include "engine/render/sky_painter.h"

#include <algorithm>

namespace tavix::engine {
namespace {

constexpr int DomeSize = 1280, ReflectionSize = 256;
constexpr std::size_t KeptPaintings = 3;

std::vector<std::string> ReflectionDefines(Sky::Surroundings surroundings) {
  if (surroundings == Sky::Surroundings::Open) return {"REFLECTION"};
  return {"REFLECTION", surroundings == Sky::Surroundings::City ? "CITY" : "STUDIO"};
}

}  // namespace

void SkyPainter::Prepare(const View& view) {
  const Lighting& lighting = view.lighting;
  const Look look{lighting.sky, view.ToSun(), lighting.fog.enabled ? lighting.fog.color : lighting.sky.horizon};
  if (const auto known = std::ranges::find(paintings_, look, &Painting::look); known != paintings_.end()) {
    // Moving the node copies no texture, and keeps the painting longest unused at the back, where
    // it is dropped first.
    paintings_.splice(paintings_.begin(), paintings_, known);
  } else {
    if (paintings_.size() == KeptPaintings) paintings_.pop_back();
    const Framebuffer scratch(ReflectionSize, ReflectionSize, Framebuffer::Kind::Color);
    Paint(look, scratch, ReflectionDefines(look.sky.surroundings));
    // The scratch target is still bound from Paint(), so the pixels read are the reflections just
    // drawn.
    paintings_.emplace_front(look, std::make_shared<Texture>(ReadPixels(ReflectionSize, ReflectionSize)));
  }

  Painting& painting = paintings_.front();
  // A look first met by a view without a sky has no dome yet, so known paintings are checked too.
  if (view.drawsSky && !painting.dome)
    Paint(look, painting.dome.emplace(DomeSize, DomeSize, Framebuffer::Kind::Color), {});
  textures_->Bind(painting.reflections, ReflectionUnit);
}

void SkyPainter::Draw(const View& view) const {
  const float halfHeight = std::tan(Radians(view.lens.fieldOfView) / 2);
  program_.Use();
  program_.Set("forward", view.forward);
  // At 60 degrees and 1280 by 720 pixels, halfHeight is 0.577 and the factor here 1.03.
  program_.Set("right", view.right * (halfHeight * view.pixels.x / view.pixels.y));
  program_.Set("up", view.up * (view.upsideDown ? -halfHeight : halfHeight));
  paintings_.front().dome->BindTexture(SurfaceUnit);
  triangle_.Draw();
}

void SkyPainter::Paint(const Look& look, const Framebuffer& target, const std::vector<std::string>& defines) {
  const Sky& sky = look.sky;
  // Compiles a program when these defines are new, and finds the earlier one otherwise.
  const Program& program = paintPrograms_.try_emplace(defines, "screen", "sky_paint", defines).first->second;
  program.Use();
  program.Set("zenith", sky.zenith);
  program.Set("horizon", sky.horizon);
  program.Set("haze", look.haze);
  program.Set("ground", sky.ground);
  program.Set("sunGlow", sky.sunGlow);
  program.Set("toSun", look.toSun);
  program.Set("sunSize", Radians(sky.sunSize));
  program.Set("cloudLight", sky.cloudLight);
  program.Set("cloudShade", sky.cloudShade);
  program.Set("cloudCover", sky.cloudCover);
  program.Set("stars", sky.stars);
  target.Bind();
  triangle_.Draw();
}

}  // namespace tavix::engine
