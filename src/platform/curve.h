// Values that change along one axis: easing shapes, keyed curves and colour ramps.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/color.h"

namespace tavix {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash,  ///< A single flash, which is a straight rise.
};
// clang-format on

/// 0 at t = 0 and 1 at t = 1.
float Eased(Ease ease, float t);

/// A cubic through its keys that holds its end values. A key's slopes are flat unless given.
class Curve {
 public:
  struct Key {
    float time = 0, value = 0, inSlope = 0, outSlope = 0;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys);
  /// Straight lines through (time, value) points.
  static Curve Linear(std::initializer_list<Vec2> points);

  void AddKey(Key key);
  const std::vector<Key>& Keys() const { return keys_; }
  /// 0 for a curve with no keys.
  float operator()(float time) const;

 private:
  std::vector<Key> keys_;
};

/// Colours blended between stops in rising order; white with none.
struct Gradient {
  struct Stop {
    float time = 0;
    Color color;
  };
  std::vector<Stop> stops;

  Color operator()(float time) const;
};

}  // namespace tavix
