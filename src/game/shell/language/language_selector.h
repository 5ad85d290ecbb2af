// Keeps the image or text on its node in the present language (the image, on a node with both). On a node with
// neither, it switches between two other nodes.
//
//   label.Add<LanguageSelector>().texts = BothLanguages("PLAY", "العب");
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/shell/language/translation.h"
#include "platform/node.h"

namespace tavix {

class Image;
class Text;
struct Sprite;

class LanguageSelector : public Component {
 public:
  /// What it switches, decided when it starts. The game has no lettering in the world that a selector could hold,
  /// so `TextMesh` stays unused.
  enum class Type { None = 0, Image = 1, Text = 2, SetActive = 3, TextMesh = 4 };

  /// Raised by PlayerSettings::ChangeLanguage, for every screen that shows words.
  static inline Event<> updateLanguage;

  /// Until it starts, nothing is switched.
  Type type = Type::None;

  /// In display form, with "<br>" for a line break. When unset, the text is left alone.
  std::optional<Bilingual<std::string>> texts;
  Bilingual<std::shared_ptr<Sprite>> sprites;
  Bilingual<Ref<Node>> objects;
  /// Aligns the text to the side that the language starts on.
  bool changeAlignment = false;
  /// Leaves the text alone, and aligns it to the side that the language ends on.
  bool ChangeAlighnmentOnly = false;

  void UpdateLanguage();

 private:
  void OnStart() override;
};

/// For code that holds both languages itself.
class LanguageHelpers {
 public:
  /// `fixArText` says that the Arabic is as typed.
  static void SetLocText(Text& text, std::string_view eng, std::string_view ar, bool changeAlignment, bool fixArText);
  static void SetLocSprite(Image& image, std::shared_ptr<Sprite> eng, std::shared_ptr<Sprite> ar);
};

}  // namespace tavix
