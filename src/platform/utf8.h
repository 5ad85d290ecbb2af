// Texts are UTF-8 everywhere, and are counted and cut in code points. A malformed byte reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace tavix::Utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
std::string Encode(char32_t character);
int Length(std::string_view text);
/// The first `count` code points, or all there are.
std::string First(std::string_view text, int count);

}  // namespace tavix::Utf8
