// A soft, rounded patch on the ground below its node: a contact shadow or, in a colour, the glow of an underlight.
// It fades as the node rises. With no collider below, it lies in the node's own plane.
#pragma once

#include "platform/color.h"
#include "platform/listed.h"

namespace tavix {

class BlobShadow final : public Listed<BlobShadow> {
 public:
  Color color{0, 0, 0, 0.75f};
  Vec2 size{2.6f, 5.2f};  ///< Across and along the node, in metres, with the soft edge.
  bool glows = false;     ///< Adds its colour as light.
  float fadeHeight = 4;   ///< It is gone when the node is this far above the ground.
  LayerMask groundLayers = AllLayers;
};

}  // namespace tavix
