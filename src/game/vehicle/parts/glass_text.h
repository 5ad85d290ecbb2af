// Words on a window, read from outside. Its node is shown only while there is something to read.
#pragma once

#include <string>

#include "platform/lettering.h"
#include "platform/mesh_renderer.h"

namespace tavix {

class GlassText : public Component {
 public:
  Ref<Node> holder;           ///< Shown while the text is not empty.
  Ref<MeshRenderer> surface;  ///< A quad, one unit square, scaled to `size`.
  Vec2 size{1, 0.2f};         ///< Metres.
  Lettering style{.size = 48};

  const std::string& Shown() const { return shown_; }
  /// `display` is in display order.
  void Show(std::string display);
  void SetColor(Color color);

 private:
  void Redraw();

  std::string shown_;
  TexturePtr texture_;
};

}  // namespace tavix
