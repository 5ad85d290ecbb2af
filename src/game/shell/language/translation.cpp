/*
 * Looks up or composes texts in both languages and returns the side that the player's language
 * setting selects. Table rows are taken as they stand but for their line breaks, while texts
 * composed in code hold typed Arabic and are converted once, as their last step. The language is
 * read on every call, so a change shows in the next text that is asked for.
 */
#include "game/shell/language/translation.h"

#include <map>

#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "platform/assets.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

using Table = std::map<std::string, Bilingual<std::string>, std::less<>>;

Table ReadTranslations() {
  // An empty key has a row of two empty texts, so looking it up gives an empty text and no error.
  // When a key occurs twice in the file, the later row wins.
  Table table{{"", {}}};
  for (const TableRow& row : ReadTable("tables/translations.txt")) {
    table[row.Text("key")] = {WithLineBreaks(row.Text("english")), WithLineBreaks(row.Text("arabic"))};
  }
  return table;
}

// Every label but what was typed shows the digits of the language it is in; in Arabic, Latin names keep theirs.
[[maybe_unused]] const bool digitsOfTheLanguage =
    (Text::shownDigits = [] { return IsArabic() ? Digits::ArabicBesideLatin : Digits::Latin; }, true);

}  // namespace

// The setting's numeric values must keep the order of a Bilingual, 0 for English and 1 for Arabic.
int LanguageIndex() { return static_cast<int>(GameInstance::playerSettings.language); }

std::string WithLineBreaks(std::string_view text) {
  constexpr std::string_view Break = "<br>";
  std::string lines(text);
  // The search resumes at the new line feed, which cannot begin another break: "a<br>b" is found
  // at 1, becomes "a\nb", and the search goes on from 1.
  for (std::size_t at = 0; (at = lines.find(Break, at)) != lines.npos;) lines.replace(at, Break.size(), "\n");
  return lines;
}

Bilingual<std::string> BothLanguages(std::string_view english, std::string_view typedArabic) {
  // The English side may name something in Arabic, such as the language itself.
  return {StringExtension::FixRtlLetters(WithLineBreaks(english)),
          StringExtension::FixRtlLetters(WithLineBreaks(typedArabic))};
}

std::string Localized(std::string_view english, std::string_view typedArabic) {
  return StringExtension::FixRtlLetters(IsArabic() ? typedArabic : english);
}

std::string TimeText(std::initializer_list<std::pair<std::int64_t, TimeUnit>> parts) {
  static constexpr Bilingual<std::string_view> Units[] = {{"d", "ي"}, {"h", "س"}, {"m", "د"}, {"s", "ث"}};
  Bilingual<std::string> texts;
  for (const auto& [amount, unit] : parts) {
    for (int language = 0; language < 2; ++language) {
      std::string& text = texts[language];
      if (!text.empty()) text += ' ';
      const std::string_view name = Units[static_cast<int>(unit)][language];
      // Two digits are a minimum and nothing is carried over: 75 minutes give "75m", 5 give "05m".
      text += unit == TimeUnit::Days ? fmt::format("{}{}", amount, name) : fmt::format("{:02}{}", amount, name);
    }
  }
  return Localized(texts[0], texts[1]);
}

std::string PlaceText(int place, std::string_view then) {
  static constexpr Bilingual<std::string_view> Places[] = {
      {"1st", "الأول"}, {"2nd", "الثاني"}, {"3rd", "الثالث"}, {"4th", "الرابع"}};
  if (place < 1 || place > 4) return "";
  const auto& [english, arabic] = Places[place - 1];
  // `then` is joined before the conversion, so that the whole phrase is reordered as one; it must
  // therefore be in typed form.
  return Localized(fmt::format("{}{}", english, then), fmt::format("{}{}", arabic, then));
}

std::string TimesText(std::string_view amount) { return fmt::format("{}{}", IsArabic() ? "×" : "x", amount); }

std::string Translation::Get(std::string_view key) { return Row(key)[LanguageIndex()]; }

Bilingual<std::string> Translation::Row(std::string_view key) {
  // Read on the first lookup and kept for the run. Both languages are in it, so a change of
  // language needs no second reading.
  static const Table table = ReadTranslations();
  if (const auto row = table.find(key); row != table.end()) return row->second;
  Log::Error("Dude you forgot to add \"{}\" to the Languages array", key);
  return {std::string(key), std::string(key)};
}

}  // namespace tavix
