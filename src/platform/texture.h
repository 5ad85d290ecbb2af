// Pictures. Row 0 is the top one, and texture coordinates run from (0, 0) at the top left to (1, 1).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace tavix {

/// Pixels in memory.
struct Picture {
  int width = 0, height = 0;
  std::vector<Color32> pixels;

  Picture() = default;
  Picture(int width, int height, Color32 fill = {0, 0, 0, 0})
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

  Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  /// From the bytes of a PNG or JPEG file; nothing for anything else, or for a picture of absurd size.
  static std::optional<Picture> Decode(std::string_view bytes);
  std::string EncodePng() const;
};

/// A picture that can be drawn. It may be changed at any time: call Changed() afterwards.
class Texture {
 public:
  enum class Wrap { Clamp, Repeat };

  Picture picture;
  Wrap wrap = Wrap::Clamp;
  bool mipmaps = true;

  explicit Texture(Picture picture, Wrap wrap = Wrap::Clamp) : picture(std::move(picture)), wrap(wrap) {}
  virtual ~Texture() = default;

  Vec2 Size() const { return {picture.width, picture.height}; }
  void Changed() { ++version_; }
  std::uint32_t Version() const { return version_; }

 private:
  std::uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace tavix
