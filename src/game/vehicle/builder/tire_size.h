// One wheel model: a tyre shaped to its rim size, width and profile around a rim from the part table.
// Sizes: rim in inches, width in millimetres, profile in percent; results in metres.
#pragma once

#include "platform/mesh_renderer.h"
#include "platform/node.h"

namespace tavix {

class TireSizeC : public Component {
 public:
  /// The tyre, a template whose child "Side" is shaped.
  static constexpr const char* TireTemplatePath = "tire";
  /// The width that the tyre and rim templates are made for, in metres.
  static constexpr float TemplateWidth = 0.315f;

  int width = 195, profile = 60, rimsize = 14;
  float tireOffset = 1;  ///< Scales the tyre across.
  Template rimModel;

  Ref<Node> model1;  ///< The tyre's "Side".
  Ref<Node> rim;
  Ref<Node> disk;  ///< The rim's "Disk", absent on rims without one.
  float diameterOfRim = 0, radiusOfTire = 0;

  /// Replaces the tyre and the rim with new ones of the present sizes.
  void CreateWheel();

  static float RadiusOf(int rimInches, int profile);
};

}  // namespace tavix
