// The game's texts in English and Arabic.
//
// Text is drawn as it is stored, so Arabic has two forms: "typed", as people write it, and "display", shaped and
// reordered by StringExtension::FixRtlLetters. Converting twice spoils it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tavix {

/// One thing in both languages: English first, then Arabic.
template <class T>
using Bilingual = std::array<T, 2>;

/// The present language, as an index into a Bilingual.
int LanguageIndex();
inline bool IsArabic() { return LanguageIndex() == 1; }

/// Puts a line feed for each "<br>".
std::string WithLineBreaks(std::string_view text);

/// Both display forms of a text whose Arabic is given as typed.
Bilingual<std::string> BothLanguages(std::string_view english, std::string_view typedArabic);
/// The present language's display form of a text whose Arabic is given as typed.
std::string Localized(std::string_view english, std::string_view typedArabic);

enum class TimeUnit { Days, Hours, Minutes, Seconds };
/// Parts of a span of time, each with its unit, in the present language's display form: "2d 03h 04m", "٢ي ٠٣س ٠٤د".
/// Hours, minutes and seconds have two digits.
std::string TimeText(std::initializer_list<std::pair<std::int64_t, TimeUnit>> parts);

/// A place in a race, "1st" to "4th", followed by `then`, in the present language's display form; empty for any
/// other place.
std::string PlaceText(int place, std::string_view then = "");

/// A count of times, "x3": Arabic writes the multiplication sign, as a Latin "x" would keep the digits after it Latin.
std::string TimesText(std::string_view amount);

/// The table in assets/tables/translations.txt. Keys are case-sensitive; a missing one is an error, and stands for
/// itself.
class Translation {
 public:
  /// In the present language, ready for display.
  static std::string Get(std::string_view key);
  /// The same as Get, as the lobby and the races call it.
  static std::string Localize(std::string_view key) { return Get(key); }
  static Bilingual<std::string> Row(std::string_view key);
};

}  // namespace tavix
