/*
 * Turns PNG or JPEG bytes into four-channel pixels and pixels back into PNG bytes, in memory
 * throughout. Decoding checks the signature, then the size in the header, and only then unpacks
 * the pixels.
 */
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>

#include "platform/texture.h"

namespace tavix {

std::optional<Picture> Picture::Decode(std::string_view bytes) {
  constexpr int MaxSide = 4096;
  // The decoder knows more formats than these two; a download should not reach them.
  const bool known = bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8\xFF");
  if (!known || bytes.size() > INT_MAX) return std::nullopt;

  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Reads the header alone, so an image that claims 5000 by 5000 pixels is refused before its
  // pixels take any memory.
  if (!stbi_info_from_memory(data, size, &width, &height, &channels) || width > MaxSide || height > MaxSide) {
    return std::nullopt;
  }
  // Asking for 4 channels gives RGBA whatever the file holds, which the copy into Color32 relies
  // on.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(data, size, &width, &height, &channels, 4), &stbi_image_free);
  if (!decoded) return std::nullopt;

  Picture picture(width, height);
  std::memcpy(picture.pixels.data(), decoded.get(), picture.pixels.size() * sizeof(Color32));
  return picture;
}

std::string Picture::EncodePng() const {
  std::string file;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
  };
  stbi_write_png_to_func(append, &file, width, height, 4, pixels.data(), width * 4);
  return file;
}

}  // namespace tavix
