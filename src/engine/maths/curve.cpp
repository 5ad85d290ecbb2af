/*
 * Evaluates easing shapes, keyed curves and color gradients. Eased splits its kind into a shape
 * and a direction, and builds each direction from the ease-in form. Curves and gradients find the
 * two neighbours of a time and blend between them, holding the end values outside.
 */
#include "platform/curve.h"

#include <algorithm>

namespace tavix {
namespace {

/// In the order of Ease, where each shape has three members: in, out and in-out.
enum class Shape { Sine, Quad, Cubic, Quart, Expo, Circ, Back, Elastic, Bounce };

/// Four parabolic hops, each a quarter as high as the one before.
float Bounce(float t) {
  // Measures back from the end: t = 1 gives x = 0 and the value 1, and t = 0 gives x = 2.75, where
  // the last hop reaches 0.
  const float x = (1 - t) * 2.75f;
  const auto hop = [x](float middle, float top) { return 1 - top - (x - middle) * (x - middle); };
  return x < 1 ? hop(0, 0) : x < 2 ? hop(1.5f, 0.75f) : x < 2.5f ? hop(2.25f, 0.9375f) : hop(2.625f, 0.984375f);
}

float EaseIn(Shape shape, float t) {
  constexpr float Overshoot = 1.70158f;
  switch (shape) {
    case Shape::Sine:
      return 1 - std::cos(t * Pi / 2);
    case Shape::Quad:
      return t * t;
    case Shape::Cubic:
      return t * t * t;
    case Shape::Quart:
      return t * t * t * t;
    case Shape::Expo:
      return std::exp2(10 * (t - 1));
    case Shape::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Shape::Back:
      return t * t * ((Overshoot + 1) * t - Overshoot);
    case Shape::Elastic:
      return std::exp2(10 * (t - 1)) * std::cos((1 - t) * 2 * Pi / 0.3f);
    case Shape::Bounce:
      return Bounce(t);
  }
  return t;
}

/// The first key or stop that lies after `time`.
template <class List>
auto After(const List& list, float time) {
  // Needs a list in order of time. A key at exactly `time` does not lie after it, so AddKey keeps
  // equal times in the order they were added.
  return std::ranges::upper_bound(list, time, {}, &List::value_type::time);
}

}  // namespace

float Eased(Ease ease, float t) {
  // Answers the ends exactly, which some shapes miss: Expo at 0 would give 2^-10. It also keeps t
  // within the range that the square root in Circ needs.
  if (t <= 0 || t >= 1 || ease == Ease::Linear || ease == Ease::Flash) return Clamp01(t);
  // Depends on the order of Ease: an index of 7 is shape 2, Cubic, with remainder 1, out.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto shape = static_cast<Shape>(index / 3);
  switch (index % 3) {
    case 0:
      return EaseIn(shape, t);
    case 1:
      return 1 - EaseIn(shape, 1 - t);
    default:
      return t < 0.5f ? EaseIn(shape, 2 * t) / 2 : 1 - EaseIn(shape, 2 - 2 * t) / 2;
  }
}

Curve::Curve(std::initializer_list<Key> keys) {
  for (const Key& key : keys) AddKey(key);
}

Curve Curve::Linear(std::initializer_list<Vec2> points) {
  Curve curve;
  for (const Vec2 point : points) curve.AddKey({point.x, point.y});
  for (std::size_t i = 1; i < curve.keys_.size(); ++i) {
    Key &a = curve.keys_[i - 1], &b = curve.keys_[i];
    // The slope of the chord at both ends makes the cubic a straight line. Points that share a
    // time are skipped to avoid dividing by zero, and make a jump.
    if (b.time > a.time) a.outSlope = b.inSlope = (b.value - a.value) / (b.time - a.time);
  }
  return curve;
}

void Curve::AddKey(Key key) { keys_.insert(After(keys_, key.time), key); }

float Curve::operator()(float time) const {
  if (keys_.empty()) return 0;
  const auto next = After(keys_, time);
  if (next == keys_.begin()) return next->value;
  if (next == keys_.end()) return keys_.back().value;

  // Here a.time <= time < b.time, so the span is above zero even when keys share a time.
  const Key &a = next[-1], &b = *next;
  const float span = b.time - a.time, t = (time - a.time) / span, u = 1 - t;
  // A cubic Hermite: a smooth step between the values plus a term for the slopes, which `span`
  // turns from per unit of time into per unit of t.
  return a.value + (b.value - a.value) * t * t * (3 - 2 * t) + span * t * u * (a.outSlope * u - b.inSlope * t);
}

Color Gradient::operator()(float time) const {
  if (stops.empty()) return Colors::White;
  const auto next = After(stops, time);
  if (next == stops.begin()) return next->color;
  if (next == stops.end()) return stops.back().color;
  return Lerp(next[-1].color, next->color, InverseLerp(next[-1].time, next->time, time));
}

}  // namespace tavix
