/*
 * Splits a path at its slashes and refuses it whole if any part is unfit, so other code can count
 * on at least one key and on no empty ones.
 */
#include "services/backend/service/node_path.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/utf8.h"
#include "services/backend/service/refusal.h"

namespace tavix::services {
namespace {

constexpr std::size_t MaxLength = 512;
constexpr std::size_t MaxDepth = 16;

}  // namespace

NodePath::NodePath(std::string_view text) {
  // The letter is taken as unsigned, since the bytes of non-ASCII characters can be negative as
  // plain char and would pass for control characters.
  const auto isControl = [](unsigned char letter) { return letter < ' '; };
  // Stored keys are UTF-8, so a malformed one would be stored as another.
  const bool isUtf8 = Utf8::Encode(Utf8::Decode(text)) == text;
  Require(text.size() <= MaxLength && std::ranges::none_of(text, isControl) && isUtf8, BackendStatus::Invalid);
  // `start` may equal the size, so that an empty text or the end of "a/" yields an empty key and
  // is refused.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    Require(end > start && Depth() < MaxDepth, BackendStatus::Invalid);
    keys_.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string NodePath::Prefix(std::size_t depth) const {
  return fmt::to_string(fmt::join(std::span(keys_).first(std::min(depth, Depth())), "/"));
}

}  // namespace tavix::services
