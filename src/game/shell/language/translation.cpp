#include "game/shell/language/translation.h"

#include <map>

#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "platform/assets.h"

namespace tavix {
namespace {

using Table = std::map<std::string, Bilingual<std::string>, std::less<>>;

Table ReadTranslations() {
  Table table{{"", {}}};
  for (const TableRow& row : ReadTable("tables/translations.txt")) {
    table[row.Text("key")] = {WithLineBreaks(row.Text("english")), WithLineBreaks(row.Text("arabic"))};
  }
  return table;
}

}  // namespace

int LanguageIndex() { return static_cast<int>(GameInstance::playerSettings.language); }

std::string WithLineBreaks(std::string_view text) {
  constexpr std::string_view Break = "<br>";
  std::string lines(text);
  for (std::size_t at = 0; (at = lines.find(Break, at)) != lines.npos;) lines.replace(at, Break.size(), "\n");
  return lines;
}

Bilingual<std::string> BothLanguages(std::string_view english, std::string_view typedArabic) {
  return {WithLineBreaks(english), StringExtension::FixRtlLetters(WithLineBreaks(typedArabic))};
}

std::string Localized(std::string_view english, std::string_view typedArabic) {
  return IsArabic() ? StringExtension::FixRtlLetters(typedArabic) : std::string(english);
}

std::string Translation::Get(std::string_view key) { return Row(key)[LanguageIndex()]; }

Bilingual<std::string> Translation::Row(std::string_view key) {
  static const Table table = ReadTranslations();
  if (const auto row = table.find(key); row != table.end()) return row->second;
  Log::Error("Dude you forgot to add \"{}\" to the Languages array", key);
  return {std::string(key), std::string(key)};
}

}  // namespace tavix
