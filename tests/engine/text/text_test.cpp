#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

#include "engine/text/typesetting.h"
#include "platform/lettering.h"
#include "platform/utf8.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using engine::SetText;

TEST(ArabicText, IsJoinedAndPutInDisplayOrder) {
  const struct {
    const char* typed;
    std::u32string_view display;
    Digits digits = Digits::Context;
  } cases[] = {
      {"اعدادات", U"\u062A\u0627\u062F\u0627\uFEAA\uFECB\u0627"},
      {"سلام", U"\u0645\uFEFC\uFEB3"},
      {"سَلَام", U"\u0645\uFEFC\uFEB3"},
      {"د\nر", U"\u062F\n\u0631"},
      {"د 12", U"\u0661\u0662 \u062F"},
      {"د 12", U"12 \u062F", Digits::AsWritten},
      {"د (GT 5)", U"(GT 5) \u062F"},
      {"Hello 12!", U"Hello 12!"},
      {"120", U"\u0661\u0662\u0660", Digits::ArabicIndic},
      {"١٢٠", U"120", Digits::Latin},
      {"", U""},
      {"a\xD8", U"a\uFFFD"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Arabic::ToDisplay(each.typed, each.digits), Utf8::Encode(each.display)) << each.typed;
  }
}

using Wrapping = SceneTest;

TEST_F(Wrapping, ConversionKeepsTheFirstWordsOnTop) {
  Text& label = Node::Create("label").Add<Text>();
  label.text = Arabic::ToDisplay("في تافكس");
  label.rect.size = label.PreferredSize() + 1.f;
  EXPECT_EQ(Arabic::ToDisplayWrapped("مرحبا بكم في تافكس", label), Arabic::ToDisplay("مرحبا بكم\nفي تافكس"));
}

TEST(Typesetting, LinesBreakFromTheSideThatTheScriptStartsOn) {
  for (const auto& [typed, broken] :
       {std::pair{"wonderful day", "wonderful\nday"}, {"السيارات هنا", "السيارات\nهنا"}}) {
    const SetText wrapped(Arabic::ToDisplay(typed), {.wrap = true}), expected(Arabic::ToDisplay(broken), {});
    const Rect box{{0, 0}, expected.Measure(Infinity)};
    EXPECT_EQ(wrapped.Measure(box.max.x), box.max) << typed;
    const engine::PlacedGlyph a = wrapped.Place(box, {}).front(), b = expected.Place(box, {}).front();
    EXPECT_EQ(a.glyph.index, b.glyph.index) << typed;
  }
}

TEST(Typesetting, ShrinksToFitAndReadsMarkupOnlyWhenAsked) {
  const auto last = SetText("A very long label", {.size = 30, .minSize = 8}).Place({{0, 0}, {100, 40}}, {}).back();
  EXPECT_NEAR(last.pen.x + last.glyph.advance * last.size, 95, 5);

  const char* marked = "<color=#FF0000>a</color><size=40>b</size><i>";
  EXPECT_EQ(SetText(marked, {}).Plain(), marked);
  const SetText set(marked, {.markup = true});
  EXPECT_EQ(set.Plain(), "ab<i>");
  EXPECT_EQ(set.Place({}, {})[0].color, Color(1, 0, 0));
  EXPECT_EQ(set.Place({}, {})[1].size, 40);
}

TEST(Lettering, FlagsAreOneColouredGlyphAndTextStaysInItsArea) {
  EXPECT_EQ(SetText("🇯🇴🇸🇦", {}).Place({}, {}).size(), 2u);
  EXPECT_TRUE(std::ranges::any_of(TextPicture("🇸🇦").pixels, [](Color32 c) { return c.a == 255 && c.g > 2 * c.r; }));

  Picture picture(200, 60);
  DrawText(picture, "TAVIX " + IconText("flag"), {{100, 0}, {200, 60}});
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) (x < 99 ? outside : inside) += picture.At(x, y).a > 0;
  }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  EXPECT_ANY_THROW(IconText("no such icon"));
}

}  // namespace
}  // namespace tavix
