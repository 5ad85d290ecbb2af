// Masks offensive words in what players write for others to read: Arabic, Arabic in Latin letters, and English.
// The words are in assets/tables/profanity.txt. Texts are UTF-8 as typed, not yet converted for display.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

class ProfanityFilter {
 public:
  static constexpr std::string_view Mask = "@#$%";

  /// Drops the vowel marks and puts Mask for each match. A text too tangled to check in time is masked whole.
  static std::string ReplaceProfanity(std::string_view originalString);
  static bool ContainsProfanity(std::string_view originalString);
  static std::string StripTashkeel(std::string_view originalString);
};

}  // namespace tavix
