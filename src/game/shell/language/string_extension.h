// Text that arrives at run time: names, chat, news, typing.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

class StringExtension {
 public:
  /// From typed to display form, in a right-to-left paragraph. A letter that stands alone keeps its base form.
  static std::string FixRtlLetters(std::string_view text);
  /// Puts the base letter for each letter's isolated form, and changes nothing else.
  static std::string FixLetters(std::string_view text);
  /// SHA-256, as 64 upper-case hexadecimal digits.
  static std::string GetHashString(std::string_view text);
};

}  // namespace tavix
