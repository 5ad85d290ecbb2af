#include "game/shell/language/language_selector.h"

#include "platform/ui/text.h"

namespace tavix {
namespace {

void AlignToTop(Text& text, bool right) {
  text.align = right ? Align::Right : Align::Left;
  text.verticalAlign = VerticalAlign::Top;
}

}  // namespace

void LanguageSelector::OnStart() {
  updateLanguage.Subscribe(this, &LanguageSelector::UpdateLanguage);
  UpdateLanguage();
}

void LanguageSelector::UpdateLanguage() {
  const int language = LanguageIndex();
  if (const auto text = Find<Text>()) {
    if (ChangeAlighnmentOnly) return AlignToTop(*text, !IsArabic());
    if (texts) text->text = WithLineBreaks((*texts)[language]);
    if (changeAlignment) AlignToTop(*text, IsArabic());
  } else if (const auto image = Find<Image>()) {
    image->sprite = sprites[language];
  } else {
    if (const Ref<Node> other = objects[1 - language]) other->SetActive(false);
    if (objects[language]) objects[language]->SetActive(true);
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
