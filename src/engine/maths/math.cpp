/*
 * Supplies number, angle, vector, rotation and box arithmetic. Angles are in degrees for callers
 * and in radians only within the formulas. Blended rotations are brought back to unit length, and
 * directions that leave a rotation undecided, such as opposite ones, are handled as cases of their
 * own.
 */
#include "platform/math.h"

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <climits>

namespace tavix {
namespace {

// A critically damped spring solved exactly for the step, so two steps of half the time end where
// one whole step does, rounding aside. The caller keeps `velocity` between calls.
template <class T>
T Damped(T from, T to, T& velocity, float smoothTime, float deltaTime) {
  const float rate = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-rate * deltaTime);
  const T gap = from - to;
  const T push = (velocity + gap * rate) * deltaTime;
  velocity = (velocity - push * rate) * decay;
  return to + (gap + push) * decay;
}

// Crosses with an axis that is not close to `unit`, as the product of parallel vectors has no
// direction.
Vec3 AnyPerpendicular(Vec3 unit) { return Normalized(Cross(std::abs(unit.x) < 0.9f ? Axis::Right : Axis::Up, unit)); }

}  // namespace

// Wraps negatives upwards: -90 over 360 gives 270. The clamp catches rounding.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 is 20, and from 10 to 350 is 340, which becomes -20.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
  return Damped(from, to, velocity, smoothTime, deltaTime);
}

int Truncate(double value) {
  // Casting NaN or a number outside the range of int is undefined, so both are dealt with first.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}
int RoundToInt(float value) { return Truncate(std::nearbyint(value)); }

std::string FormatWhole(double value, int minDigits) {
  // The sign comes from the rounded value, so -0.4 prints as 0. It is not counted in the digits:
  // -7 with three gives -007.
  const double whole = std::round(value);
  return fmt::format("{}{:0{}.0f}", whole < 0 ? "-" : "", std::abs(whole), minDigits);
}

std::string FormatDecimal(float value, int minDecimals, int maxDecimals) {
  // Rounds the seven digits that a float is good for, so that 12.345f counts as a half.
  const double meant = std::stod(fmt::format("{:.7g}", value * std::pow(10.0, maxDecimals)));
  // One digit more than the decimals keeps a zero before the point: 0.05 with two decimals becomes
  // 005, then 0.05.
  std::string text = FormatWhole(meant, maxDecimals + 1);
  text.insert(text.size() - std::min<std::size_t>(maxDecimals, text.size()), ".");
  for (int spare = maxDecimals - minDecimals; spare > 0 && text.back() == '0'; --spare) text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

Vec3 ClampLength(Vec3 v, float maxLength) { return Length(v) > maxLength ? Normalized(v) * maxLength : v; }

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  return Distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
  return Damped(from, to, velocity, smoothTime, deltaTime);
}

// The arctangent stays precise for tiny angles, where an arccosine would not, and needs no unit
// vectors. Adding 0 turns -0 into 0, so a zero vector gives 0 and not 180.
float Angle(Vec3 a, Vec3 b) { return Degrees(std::atan2(Length(Cross(a, b)), Dot(a, b) + 0.f)); }
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) { return Angle(a, b) * Sign(Dot(Cross(a, b), axis)); }

// Roll is applied first, then pitch, then yaw, and EulerAngles takes the same order apart. A
// quaternion holds half the angle, hence 0.5.
Quat Euler(float pitch, float yaw, float roll) {
  const Vec3 half = Vec3(pitch, yaw, roll) * Radians(0.5f);
  return Quat(std::cos(half.y), 0, std::sin(half.y), 0) * Quat(std::cos(half.x), std::sin(half.x), 0, 0) *
         Quat(std::cos(half.z), 0, 0, std::sin(half.z));
}

Vec3 EulerAngles(Quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  const Vec3 right = axes[0], up = axes[1], forward = axes[2];
  const float level = std::hypot(forward.x, forward.z);
  // Looking straight up or down, yaw and roll turn about one axis: yaw takes all of it.
  const bool locked = level < 1e-3f;
  Vec3 angles{std::atan2(-forward.y, level), locked ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z),
              locked ? 0 : std::atan2(right.y, up.y)};
  for (int i = 0; i < 3; ++i) {
    // Rounding noise must not turn 0 into 360.
    const float angle = Degrees(angles[i]);
    angles[i] = angle < -1e-3f ? angle + 360 : std::max(0.f, angle);
  }
  return angles;
}

Quat AngleAxis(float angle, Vec3 axis) {
  return axis == Vec3{} ? Quat{} : Normalized(glm::angleAxis(Radians(angle), Normalized(axis)));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (forward == Vec3{}) return {};
  const Vec3 right = Normalized(Cross(up, forward));
  // With forward along `up` there is no right to build on, so the shortest turn is used.
  if (right == Vec3{}) return FromToRotation(Axis::Forward, forward);
  return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from), to = Normalized(to);
  // Opposite directions make both terms of the formula below vanish, so a half turn about any
  // perpendicular is used.
  if (Dot(from, to) < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
  return Normalized(Quat(1 + Dot(from, to), Cross(from, to)));
}

Quat Normalized(Quat q) {
  const float length = std::sqrt(glm::dot(q, q));
  return length > 1e-10f ? q / length : Quat{};
}

Quat Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // q and -q are one rotation, so b is negated when it lies on the far side, and the blend takes
  // the short way.
  return Normalized(a * (1 - t) + b * (glm::dot(a, b) < 0 ? -t : t));
}

Quat Slerp(Quat a, Quat b, float t) { return Normalized(glm::slerp(a, b, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxAngle) {
  const float angle = Angle(from, to);
  // With maxAngle at 0 or more, equal rotations return `to` before the division by zero.
  return angle <= maxAngle ? to : Slerp(from, to, maxAngle / angle);
}

float Angle(Quat a, Quat b) {
  const Quat turn = Inverse(a) * b;
  return Degrees(2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  if (IsEmpty()) return {};
  const Vec3 center = TransformPoint(matrix, Center()), half = Size() * 0.5f;
  // Adding absolute columns gives the upright box around the turned one: half sizes of 1 turned by
  // 45 degrees about up reach about 1.41 in x and z.
  const Vec3 reach(glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z);
  return {center - reach, center + reach};
}

}  // namespace tavix
