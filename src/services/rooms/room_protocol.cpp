/*
 * Turns client and service messages into typed bytes and back. The type byte is a base plus the
 * message's index in its variant, and the body is its fields in described order, written by Put
 * and read by Take. The two must mirror each other branch by branch, and reordering variant types
 * or described fields changes the format for both ends. Reading never throws a partial message at
 * the caller: a body that does not finish cleanly gives nullopt.
 */
#include "services/rooms/room_protocol.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <limits>
#include <type_traits>

#include "services/transport/wire.h"

namespace tavix::services::rooms {
namespace {

using wire::Reader;
using wire::Writer;

/// Type bytes: a client's messages from 1, the service's from 101, in the order of their variants.
constexpr std::uint8_t FirstClientType = 1, FirstServerType = 101;

// Put writes the variant's index as the tag, so this order must match the order of types in
// NetValue.
enum class ValueTag : std::uint8_t { Nothing, Bool, Int, Float, Text, Vec2, Vec3, Quat };

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Declared ahead of the templates, which meet NetValue inside lists and properties. Without these,
// such items would fall into the generic branch for described structs.
void Put(Writer& out, const NetValue& value);
void Take(Reader& in, NetValue& value);

// Writes a value by its type, settled at compile time. bool and uint8_t must be tested before the
// integral branch, which would otherwise take them too.
template <class T>
void Put(Writer& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    out.U8(value);
  } else if constexpr (std::is_integral_v<T>) {
    out.Int(value);
  } else if constexpr (std::is_same_v<T, float>) {
    out.F32(value);
  } else if constexpr (std::is_same_v<T, double>) {
    out.F64(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.Text(value);
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
    for (int i = 0; i < T::length(); ++i) out.F32(value[i]);
  } else if constexpr (std::is_same_v<T, Quat>) {
    // Parts go by name, so the order in the message does not depend on how Quat lays them out in
    // memory.
    for (const float part : {value.x, value.y, value.z, value.w}) out.F32(part);
  } else if constexpr (std::is_same_v<T, NetValues>) {
    Put(out, value.items);
  } else if constexpr (std::is_same_v<T, NetProperties>) {
    out.Count(value.items.size());
    for (const auto& [key, item] : value.items) {
      out.Text(key);
      Put(out, item);
    }
  } else if constexpr (IsVector<T>::value) {
    out.Count(value.size());
    for (const auto& item : value) Put(out, item);
  } else {
    // Whatever is left must be a struct described to Boost.Describe; its public members go out one
    // after another. A member missing from the description is not sent, and nothing warns of it.
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) { Put(out, value.*member.pointer); });
  }
}

// The reader's side of Put. A failure does not stop it at once: the reader is marked with Fail,
// reading runs on, and DecodeAny decides at the end whether the result counts.
template <class T>
void Take(Reader& in, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value = in.Bool();
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    value = in.U8();
  } else if constexpr (std::is_integral_v<T>) {
    const std::int64_t number = in.Int();
    // Integers travel as 64 bits at this level, so one that T cannot hold must fail rather than
    // wrap. For a 32-bit int, 3000000000 exceeds 2147483647 and is refused.
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) in.Fail();
    value = static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, float>) {
    value = in.F32();
  } else if constexpr (std::is_same_v<T, double>) {
    value = in.F64();
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = in.Text(LongestText);
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
    for (int i = 0; i < T::length(); ++i) value[i] = in.F32();
  } else if constexpr (std::is_same_v<T, Quat>) {
    value.x = in.F32(), value.y = in.F32(), value.z = in.F32(), value.w = in.F32();
  } else if constexpr (std::is_same_v<T, NetValues>) {
    Take(in, value.items);
  } else if constexpr (std::is_same_v<T, NetProperties>) {
    const std::size_t count = in.Count(MostItems);
    // Stops at the first failure, so a bad entry does not cost a run through the whole announced
    // count.
    for (std::size_t i = 0; i < count && in.Ok(); ++i) {
      std::string key = in.Text(LongestName);
      NetValue item;
      Take(in, item);
      // A repeated key makes the message invalid; emplace alone would quietly keep the first
      // value.
      if (value.items.contains(key)) in.Fail();
      value.items.emplace(std::move(key), std::move(item));
    }
  } else if constexpr (IsVector<T>::value) {
    const std::size_t count = in.Count(MostItems);
    // Each item takes a byte at least, so a count cannot ask for more room than the message has.
    if (count > in.Left()) in.Fail();
    // After a failure the list becomes empty, so neither memory nor time is spent on a count that
    // was refused.
    value.resize(in.Ok() ? count : 0);
    for (auto& item : value) Take(in, item);
  } else {
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) { Take(in, value.*member.pointer); });
  }
}

void Put(Writer& out, const NetValue& value) {
  // The tag goes first, as Take needs it to choose the type. An empty value consists of the tag
  // alone.
  out.U8(static_cast<std::uint8_t>(value.Raw().index()));
  std::visit(
      [&](const auto& item) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(item)>, std::monostate>) Put(out, item);
      },
      value.Raw());
}

// Reads exactly a T, so the NetValue holds the type that the tag named.
template <class T>
NetValue TakeValue(Reader& in) {
  T item{};
  Take(in, item);
  return NetValue(std::move(item));
}

void Take(Reader& in, NetValue& value) {
  switch (static_cast<ValueTag>(in.U8())) {
    case ValueTag::Nothing:
      value = {};
      return;
    case ValueTag::Bool:
      value = TakeValue<bool>(in);
      return;
    case ValueTag::Int:
      value = TakeValue<int>(in);
      return;
    case ValueTag::Float:
      value = TakeValue<float>(in);
      return;
    case ValueTag::Text:
      value = TakeValue<std::string>(in);
      return;
    case ValueTag::Vec2:
      value = TakeValue<Vec2>(in);
      return;
    case ValueTag::Vec3:
      value = TakeValue<Vec3>(in);
      return;
    case ValueTag::Quat:
      value = TakeValue<Quat>(in);
      return;
  }
  // Reached by tags past the last one: Quat is 7, so 8 and above fail here.
  in.Fail();
}

template <class Variant>
transport::Message EncodeAny(const Variant& message, std::uint8_t first) {
  // With index 2, a client message gets type 1 + 2 = 3 and a service message 101 + 2 = 103.
  transport::Message encoded{static_cast<std::uint8_t>(first + message.index())};
  Writer out(encoded.body);
  std::visit([&](const auto& body) { Put(out, body); }, message);
  return encoded;
}

template <class Variant>
std::optional<Variant> DecodeAny(const transport::Message& message, std::uint8_t first) {
  constexpr std::size_t count = std::variant_size_v<Variant>;
  // Must come before mp_with_index, which requires an index below count. It also turns away
  // messages of the other direction, such as type 3 where the service's begin at 101.
  if (message.type < first || message.type >= first + count) return std::nullopt;
  std::optional<Variant> decoded;
  boost::mp11::mp_with_index<count>(message.type - first, [&](auto index) {
    std::variant_alternative_t<index, Variant> body;
    Reader in(message.body);
    Take(in, body);
    // The body is read in full before this test, and only a finished one is handed out.
    if (in.Finished()) decoded.emplace(std::in_place_index<index>, std::move(body));
  });
  return decoded;
}

}  // namespace

// State messages may get lost, as newer ones follow; other messages go on the reliable lane.
transport::Lane LaneOf(const ClientMessage& message) {
  return std::holds_alternative<State>(message) ? transport::Lane::Unreliable : transport::Lane::Reliable;
}
// Samples may be lost or come late, which is why RoomClient compares their serials.
transport::Lane LaneOf(const ServerMessage& message) {
  return std::holds_alternative<Sample>(message) ? transport::Lane::Unreliable : transport::Lane::Reliable;
}

transport::Message Encode(const ClientMessage& message) { return EncodeAny(message, FirstClientType); }
transport::Message Encode(const ServerMessage& message) { return EncodeAny(message, FirstServerType); }

std::optional<ClientMessage> DecodeClientMessage(const transport::Message& message) {
  return DecodeAny<ClientMessage>(message, FirstClientType);
}
std::optional<ServerMessage> DecodeServerMessage(const transport::Message& message) {
  return DecodeAny<ServerMessage>(message, FirstServerType);
}

}  // namespace tavix::services::rooms
