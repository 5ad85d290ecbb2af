// Drifts to and fro for ever between where it stands and an end point: a widget by its anchored position, anything else
// by its local position.
#pragma once

#include "platform/curve.h"
#include "platform/node.h"

namespace tavix {

class UiRect;

class Pan : public Component {
 public:
  Vec2 startValue, endValue;
  Vec3 startV3, endV3;
  /// Each leg takes a whole number of seconds at random: 5 to 9 for a widget, 15 to 19 for a thing in the world.
  bool randomDuration = false;
  Ease easeType = Ease::InOutCubic;
  float duration = -1;  ///< Seconds a leg; at 0 or below, 1.
  Ref<UiRect> recTr;

  /// A new end point 1 to 3 metres above or below.
  void SetEndValue();

 private:
  void OnStart() override;
  void Leg(bool outward);
  float LegSeconds() const;
};

}  // namespace tavix
