/*
 * Parses JSON into a discarded value, not an exception, when the text is bad or too deep, prints
 * it on one line, and widens floats by way of their decimal digits.
 */
#include "platform/records.h"

#include <charconv>

namespace tavix {
namespace {

/// Copying and printing JSON recurse, so depth is bounded before the text is parsed.
bool IsTooDeep(std::string_view text) {
  constexpr int MaxDepth = 64;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char letter = text[i];
    if (letter == '"') {
      quoted = !quoted;
    } else if (quoted) {
      // Skips the character after a backslash, so that an escaped quote does not end the string.
      i += letter == '\\';
    } else if (letter == '[' || letter == '{') {
      if (++depth > MaxDepth) return true;
    } else if (letter == ']' || letter == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json ParseJson(std::string_view text) {
  return IsTooDeep(text) ? Json(Json::value_t::discarded) : Json::parse(text, nullptr, false);
}

std::string PrintJson(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// 0.1f becomes 0.1, where a plain cast gives about 0.10000000149.
double records::Widen(float value) {
  char digits[32];
  double wide = value;
  std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, wide);
  return wide;
}

}  // namespace tavix
