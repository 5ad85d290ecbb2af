// The sky, and what glossy surfaces mirror. Both are painted into textures once, so a pixel of either is one read.
#pragma once

#include <list>
#include <map>
#include <optional>

#include "engine/render/gl.h"
#include "engine/render/view.h"

namespace tavix::engine {

class SkyPainter {
 public:
  /// Paints the view's sky if it is new, and binds its reflections. Changes the bound framebuffer.
  void Prepare(const View& view);
  /// Fills what is still at the far plane with the prepared sky.
  void Draw(const View& view) const;

 private:
  struct Look {
    Sky sky;
    Vec3 toSun;
    Color haze;

    bool operator==(const Look&) const = default;
  };
  struct Painting {
    Painting(const Look& look, TexturePtr reflections) : look(look), reflections(std::move(reflections)) {}

    Look look;
    TexturePtr reflections;
    std::optional<Framebuffer> dome;  ///< Painted when it is first shown.
  };

  void Paint(const Look& look, const Framebuffer& target, const std::vector<std::string>& defines);

  std::shared_ptr<TextureStore> textures_ = TextureStore::Shared();
  std::list<Painting> paintings_;                              ///< The last used first.
  std::map<std::vector<std::string>, Program> paintPrograms_;  ///< By their defines.
  Program program_{"sky"};
  ScreenTriangle triangle_;
};

}  // namespace tavix::engine
