// The glow under a car: a lamp that lights the ground, steady, pulsing or in police colours.
#pragma once

#include "platform/light.h"
#include "platform/mesh_renderer.h"

namespace tavix {

class Underlight : public Component {
 public:
  Ref<Light> lamp;
  Ref<MeshRenderer> glow;   ///< A pool on the ground in the lamp's colour; may be absent.
  Color color{0, 0, 0, 0};  ///< Off at alpha 0.
  bool pulsing = false, police = false;
  float speed = 6;  ///< Radians a second.
  /// The police sweep, both ends a little see-through.
  Color sirenBlue{0, 0.5f, 1, 168 / 255.f}, sirenRed{1, 0, 0.12f, 168 / 255.f};
  float intensity = 2.5f;

  /// Shows `color`.
  void Redraw();

 private:
  void OnUpdate() override;
};

}  // namespace tavix
