// Text that arrives at run time: names, chat, news, typing.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

class StringExtension {
 public:
  /// From typed to display form, in a right-to-left paragraph.
  static std::string FixRtlLetters(std::string_view text);
  /// Replaces the isolated presentation forms of Arabic letters by the base letters.
  static std::string FixLetters(std::string_view text);
  /// Replaces Arabic-Indic digits by ASCII ones.
  static std::string ToAsciiDigits(std::string_view text);
  /// SHA-256, as 64 upper-case hexadecimal digits.
  static std::string GetHashString(std::string_view text);
};

}  // namespace tavix
