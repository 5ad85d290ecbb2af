/*
 * Converts between UTF-8 and code points, putting U+FFFD in place of what is invalid instead of
 * throwing. Length and First go through Decode, so they count code points, not bytes.
 */
#include "platform/utf8.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <iterator>

namespace tavix::Utf8 {

std::u32string Decode(std::string_view text) {
  // A full stop closes a sequence that the end of the text cuts short, which would otherwise throw.
  const std::string closed = std::string(text) + '.';
  std::string valid;
  // Must come before utf8to32, which throws on invalid bytes.
  utf8::replace_invalid(closed.begin(), closed.end(), std::back_inserter(valid));
  std::u32string decoded;
  utf8::utf8to32(valid.begin(), valid.end() - 1, std::back_inserter(decoded));
  return decoded;
}

std::string Encode(std::u32string_view text) {
  std::string encoded;
  for (const char32_t character : text) {
    // Surrogates and values above 0x10FFFF would make append throw.
    const bool valid = character < 0xD800 || (character > 0xDFFF && character <= 0x10FFFF);
    utf8::append(valid ? character : 0xFFFD, std::back_inserter(encoded));
  }
  return encoded;
}

std::string Encode(char32_t character) { return Encode(std::u32string_view(&character, 1)); }
int Length(std::string_view text) { return static_cast<int>(Decode(text).size()); }
// A negative count gives an empty string, and one past the end the whole text.
std::string First(std::string_view text, int count) { return Encode(Decode(text).substr(0, std::max(count, 0))); }

}  // namespace tavix::Utf8
