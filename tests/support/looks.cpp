#include "looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/text/fonts.h"
#include "engine/ui/inspect.h"
#include "platform/arabic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/utf8.h"

namespace tavix {

void ExpectReadableTexts(const std::string& panel, const std::vector<engine::VisibleWidget>& widgets) {
  const Digits digits = Text::shownDigits ? Text::shownDigits() : Digits::AsWritten;
  for (const auto& widget : widgets) {
    const Ref<Text> text = widget.node->Find<Text>();
    if (widget.text.empty() || !text || text->asStored) continue;
    EXPECT_FALSE(Arabic::HoldsTypedArabic(text->text)) << panel << ": \"" << widget.name << "\" shows Arabic unjoined";
    const bool otherDigits = Arabic::WithDigits(widget.text, digits) != widget.text;
    EXPECT_FALSE(otherDigits) << panel << ": \"" << widget.text << "\" has digits of the other language";
  }
}

void ExpectReadableTexts(const std::string& panel) { ExpectReadableTexts(panel, engine::VisibleWidgets()); }

void ExpectTidyScreen(const std::string& panel, Vec2 size) {
  const std::vector<engine::VisibleWidget> widgets = engine::VisibleWidgets();
  const Rect window{{0, 0}, size};
  const auto within = [](const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
  };
  std::vector<const engine::VisibleWidget*> texts;
  for (const auto& widget : widgets) {
    if (widget.text.empty() || !widget.node->Find<Text>()) continue;
    EXPECT_TRUE(within(widget.node->Get<UiRect>().WindowRect(), window))
        << panel << ": \"" << widget.name << "\" leaves the window";
    const std::u32string characters = Utf8::Decode(widget.text);
    for (std::u32string_view rest = characters; !rest.empty();) {
      const char32_t first = rest.front();
      EXPECT_NE(engine::Fonts::Take(rest, false).index, 0u)
          << panel << ": \"" << widget.name << "\" has no glyph for U+" << std::hex << static_cast<int>(first);
    }
    texts.push_back(&widget);
  }
  ExpectReadableTexts(panel, widgets);
  // A veil over the whole window shows the box on it; what lies beneath the veil is not read with it.
  const auto backdrop = [&window, &within](const engine::VisibleWidget& widget) { return within(window, widget.rect); };
  const auto veiledBetween = [&](const engine::VisibleWidget* lower, const engine::VisibleWidget* upper) {
    return std::any_of(lower + 1, upper, [&](const engine::VisibleWidget& widget) {
      return widget.node->Find<Image>() && backdrop(widget);
    });
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (veiledBetween(texts[i], texts[j])) continue;
      const Rect a = texts[i]->rect, b = texts[j]->rect;
      const bool apart =
          a.max.x <= b.min.x + 1 || b.max.x <= a.min.x + 1 || a.max.y <= b.min.y + 1 || b.max.y <= a.min.y + 1;
      EXPECT_TRUE(apart) << panel << ": \"" << texts[i]->text << "\" lies over \"" << texts[j]->text << "\"";
    }
  }
  // A button of one icon stands on no text beneath it: the back button over a name hides its first letter.
  const auto inside = [](const Ref<Node>& node, const Ref<Node>& holder) {
    for (Ref<Node> up = node; up; up = up->Parent())
      if (up == holder) return true;
    return false;
  };
  for (const auto& widget : widgets) {
    if (!widget.isControl || widget.control != widget.node) continue;
    const bool worded = std::ranges::any_of(texts, [&](const auto* text) { return inside(text->node, widget.node); });
    if (worded) continue;
    for (const auto* text : texts) {
      if (text > &widget) continue;  // Drawn over the button, bottom first.
      const Rect a = widget.rect, b = text->rect;
      const bool apart =
          a.max.x <= b.min.x + 1 || b.max.x <= a.min.x + 1 || a.max.y <= b.min.y + 1 || b.max.y <= a.min.y + 1;
      EXPECT_TRUE(apart) << panel << ": the button \"" << widget.name << "\" lies over \"" << text->text << "\"";
    }
  }
  // Nor does one button lie on another: the one beneath can be neither seen nor tapped. A backdrop that fills the
  // window, such as the showroom's drag to turn the car, lies under everything by design.
  for (auto first = widgets.begin(); first != widgets.end(); ++first) {
    if (!first->isControl || first->control != first->node || backdrop(*first)) continue;
    for (auto second = std::next(first); second != widgets.end(); ++second) {
      if (!second->isControl || second->control != second->node) continue;
      if (inside(first->node, second->node) || inside(second->node, first->node)) continue;
      const Rect a = first->rect, b = second->rect;
      const bool apart =
          a.max.x <= b.min.x + 1 || b.max.x <= a.min.x + 1 || a.max.y <= b.min.y + 1 || b.max.y <= a.min.y + 1;
      EXPECT_TRUE(apart) << panel << ": the button \"" << second->name << "\" lies over \"" << first->name << "\"";
    }
  }
  // A text stays on the panel that holds it: digits riding over the panel's edge read as a fault.
  for (const auto* text : texts) {
    for (Ref<Node> holder = text->node->Parent(); holder; holder = holder->Parent()) {
      if (!holder->Find<Image>()) continue;
      EXPECT_TRUE(within(text->node->Get<UiRect>().WindowRect(), holder->Get<UiRect>().WindowRect()))
          << panel << ": \"" << text->text << "\" sticks out of \"" << holder->name << "\"";
      break;
    }
  }
  // The ad's banner lies over the world alone: a box or a button beneath it is partly hidden by an ad.
  const auto banner = std::ranges::find(widgets, std::string("banner"), &engine::VisibleWidget::name);
  if (banner != widgets.end()) {
    for (const auto& widget : widgets) {
      if (&widget == &*banner || inside(widget.node, banner->node) || backdrop(widget)) continue;
      const Rect a = banner->rect, b = widget.rect;
      const bool apart =
          a.max.x <= b.min.x + 1 || b.max.x <= a.min.x + 1 || a.max.y <= b.min.y + 1 || b.max.y <= a.min.y + 1;
      EXPECT_TRUE(apart) << panel << ": \"" << widget.name << "\" lies under the ad's banner";
    }
  }
  for (const auto& widget : widgets) {
    if (!widget.isControl || widget.control != widget.node) continue;
    const Rect drawn = widget.node->Get<UiRect>().WindowRect();
    for (Ref<Node> holder = widget.node->Parent(); holder; holder = holder->Parent()) {
      if (!holder->Find<Image>()) continue;
      EXPECT_TRUE(within(drawn, holder->Get<UiRect>().WindowRect()))
          << panel << ": \"" << widget.name << "\" sticks out of \"" << holder->name << "\"";
    }
  }
}

}  // namespace tavix
