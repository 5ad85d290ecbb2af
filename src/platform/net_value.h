// The typed values that players send each other: properties, creation data, call arguments and state samples.
// A value comes from a peer, so it is read by asking for a type, and may turn out not to have it.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math.h"

namespace tavix {

class NetValue {
 public:
  using Variant = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Quat>;

  /// Nothing. Written to a property, it removes the key.
  NetValue() = default;
  template <class T>
    requires(!std::is_same_v<T, NetValue> && std::is_constructible_v<Variant, T>)
  NetValue(T value) : value_(std::move(value)) {}
  /// An enumeration travels as its number; read it back with AsIndex.
  template <class T>
    requires std::is_enum_v<T>
  NetValue(T value) : value_(static_cast<int>(value)) {}

  bool IsNothing() const { return value_.index() == 0; }
  const Variant& Raw() const { return value_; }
  bool operator==(const NetValue&) const = default;

  /// Empty unless the value has exactly this type and is sound: numbers finite, a rotation of unit length.
  template <class T>
  std::optional<T> As() const {
    const T* value = std::get_if<T>(&value_);
    return value && IsSound() ? std::optional(*value) : std::nullopt;
  }
  /// An integer from 0 to `count` - 1, as an int or an enumeration.
  template <class T = int>
  std::optional<T> AsIndex(std::size_t count) const {
    const int index = As<int>().value_or(-1);
    return index >= 0 && std::cmp_less(index, count) ? std::optional(static_cast<T>(index)) : std::nullopt;
  }

 private:
  bool IsSound() const;

  Variant value_;
};

/// Values in order. Past the end there is nothing.
class NetValues {
 public:
  NetValues() = default;
  NetValues(std::initializer_list<NetValue> values) : items(values) {}

  const NetValue& operator[](std::size_t index) const;
  std::size_t Size() const { return items.size(); }
  bool operator==(const NetValues&) const = default;

  std::vector<NetValue> items;
};

/// Values by key. Under a missing key there is nothing: `properties["l"].AsIndex(maps.size()).value_or(0)`.
class NetProperties {
 public:
  NetProperties() = default;
  NetProperties(std::initializer_list<std::pair<const std::string, NetValue>> values) : items(values) {}

  const NetValue& operator[](std::string_view key) const;
  bool Has(std::string_view key) const { return items.contains(key); }
  void Set(std::string key, NetValue value) { items.insert_or_assign(std::move(key), std::move(value)); }
  /// Takes over each key of `changes`; one that holds nothing is removed.
  void Merge(const NetProperties& changes);
  bool operator==(const NetProperties&) const = default;

  std::map<std::string, NetValue, std::less<>> items;
};

}  // namespace tavix
