// A texture that a camera draws into. Its pixels stay on the graphics card: `picture` holds only its size.
#pragma once

#include "platform/texture.h"

namespace tavix {

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height) : Texture({}) {
    picture.width = width;
    picture.height = height;
    mipmaps = false;
  }
};

}  // namespace tavix
