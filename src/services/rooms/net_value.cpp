/*
 * Checks the numbers inside values and looks values up without failing: a missing index or key
 * gives an empty value in place of an error. Merge applies a set of changes to the properties.
 */
#include "platform/net_value.h"

#include <cmath>

namespace tavix {
namespace {

/// How far from unit length a received rotation may be, for rounding on its way.
constexpr float RotationTolerance = 1e-3f;

// Lookups return it by reference, so it has to outlive their callers and cannot be a local.
const NetValue nothing;

bool Finite(float value) { return std::isfinite(value); }

}  // namespace

bool NetValue::IsSound() const {
  return std::visit(
      [](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, float>) {
          return Finite(value);
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
          for (int i = 0; i < T::length(); ++i) {
            if (!Finite(value[i])) return false;
          }
          return true;
        } else if constexpr (std::is_same_v<T, Quat>) {
          // This is the squared length, so the length itself may be off by only about half the
          // tolerance: 1.0004 gives 1.0008 and passes, 1.001 gives 1.002 and fails. Squares that
          // overflow are refused as not finite.
          const float length = value.x * value.x + value.y * value.y + value.z * value.z + value.w * value.w;
          return Finite(length) && std::abs(length - 1) < RotationTolerance;
        } else {
          return true;
        }
      },
      value_);
}

const NetValue& NetValues::operator[](std::size_t index) const { return index < items.size() ? items[index] : nothing; }

const NetValue& NetProperties::operator[](std::string_view key) const {
  const auto found = items.find(key);
  return found == items.end() ? nothing : found->second;
}

void NetProperties::Merge(const NetProperties& changes) {
  for (const auto& [key, value] : changes.items) {
    // An empty value removes its key: merging {a: nothing, c: 3} into {a: 1, b: 2} leaves {b: 2,
    // c: 3}.
    if (value.IsNothing()) {
      items.erase(key);
    } else {
      items.insert_or_assign(key, value);
    }
  }
}

}  // namespace tavix
