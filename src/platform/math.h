// Space and numbers. Left-handed: +x right, +y up, +z forward. Lengths are metres and angles degrees.
// Positive yaw turns right and positive pitch looks down. Every Lerp clamps its factor to 0..1.
#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace tavix {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< The identity by default. `a * b` applies b first; `q * v` turns a vector.
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace Axis

// Numbers

constexpr float Radians(float degrees) { return degrees * (Pi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / Pi); }
constexpr float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.f : -1.f; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0 : Clamp01((value - a) / (b - a)); }
/// Rises from 0 at `from` to 1 at `to`, level at both ends.
constexpr float SmoothStep(float from, float to, float value) {
  const float t = InverseLerp(from, to, value);
  return t * t * (3 - 2 * t);
}
/// `value` wrapped into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);
float MoveTowards(float from, float to, float maxStep);
/// The short way from one angle to another, -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
/// One step of a critically damped spring that takes about `smoothTime` seconds.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
/// Toward zero, saturating; not-a-number gives 0.
int Truncate(double value);
/// Halves go to the even neighbour.
int RoundToInt(float value);
/// The number formats "0" and "00": halves away from zero, padded with zeros to `minDigits`.
std::string FormatWhole(double value, int minDigits = 1);
/// The number formats "0.#" and "0.00": between `minDecimals` and `maxDecimals` digits after a ".".
std::string FormatDecimal(float value, int minDecimals, int maxDecimals);

// Vectors

inline float Dot(Vec2 a, Vec2 b) { return glm::dot(a, b); }
inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline float Length(Vec2 v) { return glm::length(v); }
inline float Length(Vec3 v) { return glm::length(v); }
inline float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Distance(Vec2 a, Vec2 b) { return Length(b - a); }
inline float Distance(Vec3 a, Vec3 b) { return Length(b - a); }
/// Zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 v) { return Dot(v, v) > 1e-20f ? v / Length(v) : Vec2{}; }
inline Vec3 Normalized(Vec3 v) { return Dot(v, v) > 1e-20f ? v / Length(v) : Vec3{}; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 unitNormal) { return v - unitNormal * Dot(v, unitNormal); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 ClampLength(Vec3 v, float maxLength);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime);
/// 0..180.
float Angle(Vec3 a, Vec3 b);
/// -180..180, positive when `b` lies a positive turn about `axis` from `a`.
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis);

// Rotations

/// Applied roll (z), then pitch (x), then yaw (y).
Quat Euler(float pitch, float yaw, float roll);
inline Quat Euler(Vec3 angles) { return Euler(angles.x, angles.y, angles.z); }
/// Each in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float angle, Vec3 axis);
/// The identity when `forward` is zero.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
inline Quat Inverse(Quat q) { return {q.w, -q.x, -q.y, -q.z}; }
/// The identity for a quaternion of no length.
Quat Normalized(Quat q);
/// Normalised, the short way.
Quat Lerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxAngle);
float Angle(Quat a, Quat b);
inline bool IsFinite(Quat q) { return IsFinite(Vec3{q.x, q.y, q.z}) && std::isfinite(q.w); }

/// Scales, then turns, then moves.
Mat4 Compose(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3(1));
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }

// Shapes

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< Of unit length.

  Vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box; empty by default.
struct Bounds {
  Vec3 min{Infinity};
  Vec3 max{-Infinity};

  bool IsEmpty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  bool Contains(Vec3 point) const { return glm::clamp(point, min, max) == point; }
  void Include(Vec3 point) { *this = {glm::min(min, point), glm::max(max, point)}; }
  void Include(const Bounds& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
  /// The box around this one after `matrix`.
  Bounds Transformed(const Mat4& matrix) const;
};

/// An axis-aligned rectangle, y up.
struct Rect {
  Vec2 min;
  Vec2 max;

  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  bool Contains(Vec2 point) const { return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y; }
  bool operator==(const Rect&) const = default;
};

}  // namespace tavix
