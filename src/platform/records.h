// Records as JSON: fields in the order of RECORD_FIELDS, enumerations as integers, vectors as {"x", "y", ...}.
// This header is slow to compile: include it from the one .cpp that converts a record, never from a header.
#pragma once

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/fields.h"

namespace tavix {

using Json = nlohmann::ordered_json;

/// A discarded value (`is_discarded()`) for text that is not JSON or is nested absurdly deep.
Json ParseJson(std::string_view text);
/// Compact. Bytes that are not UTF-8 are replaced.
std::string PrintJson(const Json& json);

namespace records {

/// The double that prints as the float does: 0.1, not 0.10000000149.
double Widen(float value);

template <class T>
concept Pointer = requires { typename T::element_type; };
template <class T>
concept List = requires(T list) { list.emplace_back(); };
template <class T>
concept Map = requires { typename T::mapped_type; };

/// Calls `visit(name, field)` for each field of a record, vector, rotation or colour.
template <class T, class Visit>
void ForEachField(T& record, Visit visit) {
  using Plain = std::remove_const_t<T>;
  if constexpr (std::same_as<Plain, Color>) {
    visit("r", record.r), visit("g", record.g), visit("b", record.b), visit("a", record.a);
  } else if constexpr (boost::describe::has_describe_members<Plain>::value) {
    boost::mp11::mp_for_each<boost::describe::describe_members<Plain, boost::describe::mod_public>>(
        [&](auto field) { visit(field.name, record.*field.pointer); });
  } else {
    visit("x", record.x), visit("y", record.y);
    if constexpr (requires { record.z; }) visit("z", record.z);
    if constexpr (requires { record.w; }) visit("w", record.w);
  }
}

template <class T>
Json Write(const T& value) {
  if constexpr (std::same_as<T, float>) {
    return Widen(value);
  } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int>(value);
  } else if constexpr (Pointer<T>) {
    return value ? Write(*value) : Write(typename T::element_type{});
  } else if constexpr (List<T>) {
    Json list = Json::array();
    for (const auto& element : value) list.push_back(Write(element));
    return list;
  } else {
    Json object = Json::object();
    if constexpr (Map<T>) {
      for (const auto& [key, element] : value) object[key] = Write(element);
    } else {
      ForEachField(value, [&](const char* name, const auto& field) { object[name] = Write(field); });
    }
    return object;
  }
}

/// Whole numbers are cut toward zero and must fit.
template <class T>
bool ReadNumber(const Json& json, T& value) {
  if (!json.is_number()) return false;
  const long double number = json.is_number_float()      ? static_cast<long double>(json.get<double>())
                             : json.is_number_unsigned() ? static_cast<long double>(json.get<std::uint64_t>())
                                                         : static_cast<long double>(json.get<std::int64_t>());
  if constexpr (std::is_integral_v<T>) {
    if (!(number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max())) return false;
  }
  value = static_cast<T>(number);
  return true;
}

/// False when a value has the wrong type. What is missing or null keeps its default; a pointer is never left null.
template <class T>
bool Read(const Json& json, T& value) {
  if constexpr (Pointer<T>) {
    value = std::make_shared<typename T::element_type>();
    return Read(json, *value);
  } else if (json.is_null()) {
    return true;
  } else if constexpr (std::same_as<T, bool> || std::same_as<T, std::string>) {
    if (json.type() != Json(T{}).type()) return false;
    value = json.get<T>();
    return true;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return ReadNumber(json, value);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    return ReadNumber(json, number) && (value = static_cast<T>(number), true);
  } else if constexpr (List<T>) {
    value.clear();
    return json.is_array() &&
           std::all_of(json.begin(), json.end(), [&](const Json& item) { return Read(item, value.emplace_back()); });
  } else {
    if (!json.is_object()) return false;
    bool sound = true;
    if constexpr (Map<T>) {
      value.clear();
      for (auto item = json.begin(); item != json.end(); ++item) sound &= Read(*item, value[item.key()]);
    } else {
      ForEachField(value, [&](const char* name, auto& field) {
        if (const auto item = json.find(name); item != json.end()) sound &= Read(*item, field);
      });
    }
    return sound;
  }
}

}  // namespace records

template <class Record>
std::string ToJson(const Record& record) {
  return PrintJson(records::Write(record));
}

/// Nothing for text that is not JSON, is null, or holds a value of the wrong type. Unknown fields are ignored.
template <class Record>
std::optional<Record> FromJson(std::string_view text) {
  const Json json = ParseJson(text);
  Record record{};
  if (json.is_discarded() || json.is_null() || !records::Read(json, record)) return std::nullopt;
  return record;
}

}  // namespace tavix
