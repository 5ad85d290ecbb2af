// What a label says, in both languages.
#pragma once

#include <string>
#include <string_view>

#include "game/shell/language/translation.h"

namespace tavix::ui {

struct Words {
  Bilingual<std::string> texts;  ///< In display form.

  /// Nothing yet: the game writes this label.
  Words() = default;
  /// Arabic is written as it is typed.
  Words(std::string_view english, std::string_view arabic) : texts(BothLanguages(english, arabic)) {}

  /// A row of the translation table.
  static Words Key(std::string_view key) { return Words(Translation::Row(key)); }
  /// The same in both languages, such as a number. The game may write over it.
  static Words Plain(const std::string& text) { return Words(Bilingual<std::string>{text, text}); }

  bool IsTranslated() const { return texts[0] != texts[1]; }

 private:
  explicit Words(Bilingual<std::string> both) : texts(std::move(both)) {}
};

}  // namespace tavix::ui
