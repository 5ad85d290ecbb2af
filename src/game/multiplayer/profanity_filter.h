// Masks offensive words in what players write for others to read: Arabic, Arabic in Latin letters, and English.
// The words are in assets/tables/profanity.txt. Texts are UTF-8 as typed, not yet converted for display.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

/// The longest texts that players write for others to read, in code points: what their input fields take, and what
/// is kept of such a text when it comes from another player.
inline constexpr int LongestGlassText = 24, LongestChatLine = 120, LongestRoomName = 24;

class ProfanityFilter {
 public:
  static constexpr std::string_view Mask = "@#$%";

  /// Drops the vowel marks and puts Mask for each match. A text too long or tangled to check in a bounded time is
  /// masked whole.
  static std::string ReplaceProfanity(std::string_view originalString);
  static bool ContainsProfanity(std::string_view originalString);
  static std::string StripTashkeel(std::string_view originalString);
};

}  // namespace tavix
