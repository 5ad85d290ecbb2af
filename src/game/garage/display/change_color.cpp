/*
 * Turns a small number into a fixed colour and writes it to the material of the renderer on the
 * same object; without a renderer or material nothing happens.
 */
#include "game/garage/display/change_color.h"

#include "platform/mesh_renderer.h"

namespace tavix {

Color ChangeColor::ColourOf(int to) {
  switch (to) {
    case 1:
      return {0, 1, 1, 1};
    case 2:
      return {0, 1, 0, 1};
    case 3:
      return {1, 0, 0, 1};
    default:
      return Colors::White;
  }
}

void ChangeColor::ChangeColorTo(int to) {
  const Ref<MeshRenderer> renderer = node.Find<MeshRenderer>();
  if (renderer && !renderer->materials.empty()) renderer->OwnMaterial()->color = ColourOf(to);
}

}  // namespace tavix
