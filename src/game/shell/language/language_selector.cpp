/*
 * On starting, a selector picks its mode from the components on its own node, subscribes to the
 * language event and applies the present language at once. Each later raise of the event runs
 * UpdateLanguage again, which picks its sprite, text or node from a pair by the language's index.
 * The two helpers set a value once and subscribe to nothing, so their callers repeat the call
 * after a change of language.
 */
#include "game/shell/language/language_selector.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

void AlignToTop(Text& text, bool right) {
  text.align = right ? Align::Right : Align::Left;
  text.verticalAlign = VerticalAlign::Top;
}

}  // namespace

void LanguageSelector::OnStart() {
  type = Find<Image>() ? Type::Image : Find<Text>() ? Type::Text : Type::SetActive;
  updateLanguage.Subscribe(this, &LanguageSelector::UpdateLanguage);
  UpdateLanguage();
}

void LanguageSelector::UpdateLanguage() {
  const int language = LanguageIndex();
  switch (type) {
    case Type::Image:
      if (const auto image = Find<Image>()) image->sprite = sprites[language];
      break;
    case Type::Text:
      if (const auto text = Find<Text>()) {
        // The side is negated: English goes to the right here and Arabic to the left.
        if (ChangeAlighnmentOnly) return AlignToTop(*text, !IsArabic());
        if (texts) text->text = WithLineBreaks((*texts)[language]);
        if (changeAlignment) AlignToTop(*text, IsArabic());
      }
      break;
    case Type::SetActive:
      // With the indexes 0 and 1, `1 - language` is the other language.
      if (const Ref<Node> other = objects[1 - language]) other->SetActive(false);
      if (objects[language]) objects[language]->SetActive(true);
      break;
    case Type::None:
    case Type::TextMesh:
      break;
  }
}

void LanguageHelpers::SetLocText(Text& text, std::string_view eng, std::string_view ar, bool changeAlignment,
                                 bool fixArText) {
  text.text = fixArText ? Localized(eng, ar) : std::string(IsArabic() ? ar : eng);
  if (changeAlignment) AlignToTop(text, IsArabic());
}

void LanguageHelpers::SetLocSprite(Image& image, SpritePtr eng, SpritePtr ar) {
  image.sprite = std::move(IsArabic() ? ar : eng);
}

}  // namespace tavix
