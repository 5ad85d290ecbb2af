/*
 * Turns requests and replies into JSON text and back, and refuses what is out of bounds on the way
 * in. Both decoders look over the raw text first, parse it second and check the ranges of the
 * parsed fields last, so later code can switch on them. HasModestShape also serves values that
 * travel as text inside a message, and the Base64 pair carries file bytes in such a value.
 */
#include "services/backend/protocol.h"

#include <sodium.h>

#include <algorithm>

#include "platform/crypto.h"
#include "platform/records.h"

namespace tavix {

std::string_view Describe(BackendStatus status) {
  switch (status) {
    case BackendStatus::Ok:
      return "done";
    case BackendStatus::Offline:
      return "the backend cannot be reached";
    case BackendStatus::Invalid:
      return "the request is malformed";
    case BackendStatus::Denied:
      return "permission denied";
    case BackendStatus::Conflict:
      return "somebody else was first";
    case BackendStatus::NotFound:
      return "not found";
    case BackendStatus::TooLarge:
      return "too large";
    case BackendStatus::Throttled:
      return "too many attempts";
    case BackendStatus::Faulted:
      break;
  }
  return "the backend failed";
}

namespace services {

std::string SessionFingerprint(const std::string& token) { return crypto::ToHex(crypto::Sha256(token)); }

namespace {

constexpr std::size_t MaxDepth = 32;
constexpr int MaxMembers = 512;
constexpr int MaxElements = 16384;
constexpr int Base64Variant = sodium_base64_VARIANT_ORIGINAL;

bool IsKnown(BackendStatus status) { return status >= BackendStatus::Ok && status <= BackendStatus::Faulted; }

}  // namespace

// Walks the text once and builds no tree. Each open bracket gets a budget that its commas use up:
// an object starts at 512, so 511 commas, which is 512 members, pass and the next comma fails. A
// 33rd nested bracket fails too. Whether the brackets match is left to the parser.
bool HasModestShape(std::string_view json) {
  std::vector<int> roomLeft;  // In each open object or array.
  bool quoted = false;
  for (std::size_t at = 0; at < json.size(); ++at) {
    const char letter = json[at];
    if (letter == '"') {
      quoted = !quoted;
    } else if (quoted) {
      // An escaped quote must not end the string, or the brackets after it would be miscounted.
      if (letter == '\\') ++at;
    } else if (letter == '{' || letter == '[') {
      if (roomLeft.size() == MaxDepth) return false;
      roomLeft.push_back(letter == '{' ? MaxMembers : MaxElements);
    } else if (!roomLeft.empty()) {
      if (letter == '}' || letter == ']') roomLeft.pop_back();
      if (letter == ',' && --roomLeft.back() == 0) return false;
    }
  }
  return true;
}

std::string Encode(const BackendRequest& request) { return ToJson(request); }
std::string Encode(const BackendReply& reply) { return ToJson(reply); }

std::optional<BackendRequest> DecodeBackendRequest(std::string_view text) {
  if (text.size() > MaxBackendRequestBytes || !HasModestShape(text)) return std::nullopt;
  auto request = FromJson<BackendRequest>(text);
  // Count marks the end of the enumeration and is no operation, hence the strict comparison.
  const bool sound = request && request->operation >= BackendOperation::Echo &&
                     request->operation < BackendOperation::Count && request->watches.size() <= MaxWatchesPerRequest &&
                     std::ranges::all_of(request->watches, [](const WatchQuery& watch) { return watch.last >= 0; });
  return sound ? request : std::nullopt;
}

std::optional<BackendReply> DecodeBackendReply(std::string_view text) {
  if (!HasModestShape(text)) return std::nullopt;
  auto reply = FromJson<BackendReply>(text);
  const bool sound = reply && IsKnown(reply->status) &&
                     std::all_of(reply->watches.begin(), reply->watches.end(),
                                 [](const WatchState& watch) { return IsKnown(watch.status); });
  return sound ? reply : std::nullopt;
}

std::string ToBase64(std::string_view bytes) {
  // This length includes a closing zero, which is dropped again below.
  std::string text(sodium_base64_encoded_len(bytes.size(), Base64Variant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    Base64Variant);
  text.pop_back();
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // Decoding shrinks the text, eight characters to six bytes at most, so its own length is room
  // enough.
  std::string bytes(text.size(), '\0');
  std::size_t size = 0;
  // As no end pointer is passed, sodium fails on trailing characters instead of stopping quietly
  // before them.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &size, nullptr, Base64Variant) != 0) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace services
}  // namespace tavix
