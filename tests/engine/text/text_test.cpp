/*
 * Checks how text gets from typed characters to placed glyphs and drawn pixels. Arabic is first
 * converted by Arabic::ToDisplay, which joins the letters, puts them in display order and picks
 * the digits; SetText then measures, wraps, shrinks and places the result. Most expected values
 * compare two layouts with each other, such as marked against bare text, so they don't depend on
 * the exact measures of a font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

#include "engine/text/fonts.h"
#include "engine/text/typesetting.h"
#include "platform/lettering.h"
#include "platform/log.h"
#include "platform/utf8.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using engine::SetText;

TEST(ArabicText, IsJoinedAndPutInDisplayOrder) {
  const struct {
    const char* typed;
    // Code points from left to right as drawn, so an Arabic word is listed from its last letter to
    // its first, while the digits of a number keep their order.
    std::u32string_view display;
    // By default the neighbouring script decides: 12 after an Arabic letter becomes Arabic-Indic,
    // but in "Hello 12!" it stays as typed.
    Digits digits = Digits::Context;
  } cases[] = {
      {"اعدادات", U"\u062A\u0627\u062F\u0627\uFEAA\uFECB\u0627"},
      {"سلام", U"\u0645\uFEFC\uFEB3"},
      // A mark follows the letter it sits on; the lam's goes after lam-alef.
      {"سَلَام", U"\u0645\uFEFC\u064E\uFEB3\u064E"},
      {"شكرًا", U"\u0627\uFEAE\u064B\uFEDC\uFEB7"},
      {"د\nر", U"\u062F\n\u0631"},
      {"د 12", U"\u0661\u0662 \u062F"},
      {"د 12", U"12 \u062F", Digits::AsWritten},
      {"د (GT 5)", U"(GT 5) \u062F"},
      {"Hello 12!", U"Hello 12!"},
      {"120", U"\u0661\u0662\u0660", Digits::ArabicIndic},
      {"١٢٠", U"120", Digits::Latin},
      // In Arabic, a Latin name keeps its own digits, and the number after it is Arabic.
      {"Aston Martin DB4 GT", U"Aston Martin DB4 GT", Digits::ArabicBesideLatin},
      {"Hyundai Accent 13", U"Hyundai Accent 13", Digits::ArabicBesideLatin},
      {"Accent 13: 13500", U"Accent 13: \u0661\u0663\u0665\u0660\u0660", Digits::ArabicBesideLatin},
      {"GT\u0665\u0660\u0660 \u0666\u0667", U"GT500 67", Digits::ArabicBesideLatin},
      {"د 12", U"\u0661\u0662 \u062F", Digits::ArabicBesideLatin},
      {"د GT5", U"GT5 \u062F", Digits::ArabicBesideLatin},
      {"1", U"\u0661", Digits::ArabicBesideLatin},
      {"\uE000 2", U"\uE000 \u0662", Digits::ArabicBesideLatin},  // An icon is no Latin word.
      {"", U""},
      {"a\xD8", U"a\uFFFD"},
  };
  // The table also fixes where a Latin name ends: in "Accent 13: 13500" the first number belongs
  // to the name and stays, while the one after the colon changes. A lone lead byte such as \xD8
  // becomes U+FFFD instead of failing.
  for (const auto& each : cases) {
    EXPECT_EQ(Arabic::ToDisplay(each.typed, each.digits), Utf8::Encode(each.display)) << each.typed;
  }
}

TEST(ArabicText, TypedArabicIsToldFromConverted) {
  for (const char* typed : {"العربية", "اعدادات", "Go to العربية", "سَلَام"}) {
    EXPECT_TRUE(Arabic::HoldsTypedArabic(typed)) << typed;
    // Converted text can still hold plain letters, since an unjoined one keeps its ordinary code
    // point (the last letter of "سلام" does), so finding such a letter isn't proof that the text
    // is unconverted.
    EXPECT_FALSE(Arabic::HoldsTypedArabic(Arabic::ToDisplay(typed))) << typed;
  }
  // Nothing here could tell the two states apart as an error: a single letter has no neighbour to
  // join, and the last entry already consists of display forms.
  for (const char* either : {"English", "12 / 30", "ب", "ﻡ ﻝ"})
    EXPECT_FALSE(Arabic::HoldsTypedArabic(either)) << either;
}

using Wrapping = SceneTest;

// Converted Arabic has its first word at the right end, so wrapping it like Latin text would put
// the first words on the bottom line. The lines have to be chosen in typed order and converted
// afterwards.
TEST_F(Wrapping, ConversionKeepsTheFirstWordsOnTop) {
  Text& label = Node::Create("label").Add<Text>();
  label.text = Arabic::ToDisplay("في تافكس");
  // Just wide enough for the second line, with one unit to spare so that rounding can't force
  // another break.
  label.rect.size = label.PreferredSize() + 1.f;
  EXPECT_EQ(Arabic::ToDisplayWrapped("مرحبا بكم في تافكس", label), Arabic::ToDisplay("مرحبا بكم\nفي تافكس"));
}

using Labels = SceneTest;

// A label given Arabic as typed, not converted, is a defect that the log tells of; what a player typed is not.
TEST_F(Labels, ShowingArabicAsTypedIsAnError) {
  Text& label = Node::Create("label").Add<Text>();
  // The log's count isn't reset between tests, so the checks compare against its value at the
  // start.
  const int before = Log::Count(Log::Level::Error);
  label.text = "العربية";
  label.PreferredSize();
  EXPECT_EQ(Log::Count(Log::Level::Error), before + 1);
  ExpectLoggedErrors(1);
  label.text = Arabic::ToDisplay("العربية");
  label.PreferredSize();
  Text& typed = Node::Create("typed").Add<Text>();
  // Marks the text as shown just as it is stored, which exempts it from the check even though it
  // is unconverted.
  typed.asStored = true;
  typed.text = "العربية";
  typed.PreferredSize();
  EXPECT_EQ(Log::Count(Log::Level::Error), before + 1);
}

TEST(Typesetting, LinesBreakFromTheSideThatTheScriptStartsOn) {
  for (const auto& [typed, broken] :
       {std::pair{"wonderful day", "wonderful\nday"}, {"السيارات هنا", "السيارات\nهنا"}}) {
    const SetText wrapped(Arabic::ToDisplay(typed), {.wrap = true}), expected(Arabic::ToDisplay(broken), {});
    // As wide as the longer line, so the wrapped text has to break exactly once to fit.
    const Rect box{{0, 0}, expected.Measure(Infinity)};
    EXPECT_EQ(wrapped.Measure(box.max.x), box.max) << typed;
    // Equal sizes would not show which word came out on top, so the first placed glyph is compared
    // as well.
    const engine::PlacedGlyph a = wrapped.Place(box, {}).front(), b = expected.Place(box, {}).front();
    EXPECT_EQ(a.glyph.index, b.glyph.index) << typed;
  }
}

TEST(Typesetting, ShrinksToFitAndReadsMarkupOnlyWhenAsked) {
  const auto last = SetText("A very long label", {.size = 30, .minSize = 8}).Place({{0, 0}, {100, 40}}, {}).back();
  // An advance is given per unit of size, so this sum is the right edge of the last glyph. It must
  // lie between 90 and 100: shrunk enough to fit the box, but no further than needed.
  EXPECT_NEAR(last.pen.x + last.glyph.advance * last.size, 95, 5);

  const char* marked = "<color=#FF0000>a</color><size=40>b</size><i>";
  EXPECT_EQ(SetText(marked, {}).Plain(), marked);
  const SetText set(marked, {.markup = true});
  // The colour and size tags are taken out and applied, while the lone i tag at the end stays as
  // text.
  EXPECT_EQ(set.Plain(), "ab<i>");
  EXPECT_EQ(set.Place({}, {})[0].color, Color(1, 0, 0));
  EXPECT_EQ(set.Place({}, {})[1].size, 40);
}

TEST(Typesetting, AVowelMarkSitsOnItsLetterAndTakesNoRoom) {
  for (const char* typed : {"بّ", "مُحَمَّد", "شكرًا", "سَلَام"}) {
    const SetText marked(Arabic::ToDisplay(typed), {.size = 40});
    std::u32string bare = Utf8::Decode(typed);
    // The same word without its marks; equal widths then show that a mark adds no advance.
    std::erase_if(bare, Arabic::IsVowelMark);
    EXPECT_FLOAT_EQ(marked.Measure(Infinity).x,
                    SetText(Arabic::ToDisplay(Utf8::Encode(bare)), {.size = 40}).Measure(Infinity).x)
        << typed;

    // Each mark is drawn over the breadth of the letter before it, above or below its body.
    const std::vector<engine::PlacedGlyph> glyphs = marked.Place({{0, 0}, {400, 100}}, {});
    const std::u32string drawn = Utf8::Decode(Arabic::ToDisplay(typed));
    // There is one placed glyph for each code point, which the loop relies on when it uses the
    // same index for both. It has to stop here if that fails.
    ASSERT_EQ(glyphs.size(), drawn.size()) << typed;
    EXPECT_EQ(std::ranges::count_if(drawn, Arabic::IsVowelMark), std::ssize(Utf8::Decode(typed)) - std::ssize(bare));
    // Base is the index of the last letter that was no mark. Starting at 1 with base 0 takes the
    // first code point to be a letter.
    for (std::size_t i = 1, base = 0; i < drawn.size(); ++i) {
      if (!Arabic::IsVowelMark(drawn[i])) {
        base = i;
        continue;
      }
      const engine::PlacedGlyph& letter = glyphs[base];
      const engine::GlyphPicture picture = engine::Fonts::Rasterise(glyphs[i].glyph, glyphs[i].size);
      // The middle of the inked picture, not of the advance, since a mark takes no room of its
      // own.
      const float middle = glyphs[i].pen.x + picture.topLeft.x + static_cast<float>(picture.picture.width) / 2;
      if (picture.picture.width == 0) continue;  // Drawn as one with the mark beside it.
      EXPECT_GT(middle, letter.pen.x) << typed << " mark " << i;
      EXPECT_LT(middle, letter.pen.x + letter.glyph.advance * letter.size) << typed << " mark " << i;
      // Y grows upwards, so the bottom is the top less the height. At size 40 a mark must lie
      // wholly more than 12 above the letter's pen or wholly less than 4 above it.
      const float top = glyphs[i].pen.y + picture.topLeft.y, bottom = top - static_cast<float>(picture.picture.height);
      EXPECT_TRUE(bottom > letter.pen.y + 0.3f * letter.size || top < letter.pen.y + 0.1f * letter.size)
          << typed << " mark " << i << " lies across its letter";
    }
  }
}

TEST(Typesetting, DigitsChangeOutsideMarkupOnly) {
  const SetText set("<color=#123456>5</color> of 10", {.markup = true}, Digits::ArabicIndic);
  EXPECT_EQ(set.Plain(), "٥ of ١٠");
  // The digits inside the tag must stay as they are, or the colour could no longer be read.
  EXPECT_EQ(set.Place({}, {})[0].color, Color::Hex(0x123456));
  EXPECT_EQ(SetText("١٢ km", {}, Digits::Latin).Plain(), "12 km");
  // The number in the name is kept, while 2.5 is changed together with its decimal point.
  EXPECT_EQ(SetText("<b>Shelby GT500</b> · 2.5", {.markup = true}, Digits::ArabicBesideLatin).Plain(),
            "Shelby GT500 · ٢٫٥");
}

TEST(Typesetting, ANumberStandsApartFromTheArabicWordBesideIt) {
  // "مستوى ١": with a plain space the one reads as an alef at the end of the word.
  const auto width = [](std::string_view typed) {
    return engine::SetText(Arabic::ToDisplay(typed, Digits::ArabicIndic), {}).Measure(Infinity).x;
  };
  // This letter doesn't join to the one after it, so its shape is the same in both strings and the
  // difference is the width of a plain space.
  const float space = width("د د") - width("دد");
  EXPECT_GE(width("مستوى 1") - width("مستوى1"), 1.9f * space);
  EXPECT_GE(width("1 مستوى") - width("1مستوى"), 1.9f * space);
  // Latin text and pairs of numbers keep the plain space: the whole is exactly as wide as its
  // parts.
  EXPECT_FLOAT_EQ(width("Level 1"), width("Level ") + width("1"));
  EXPECT_FLOAT_EQ(width("12 34"), width("12 ") + width("34"));
  // A one-letter unit keeps the countdown as wide as it was.
  EXPECT_FLOAT_EQ(width("2ي 23س"), width("2ي ") + width("23س"));
}

TEST(Lettering, FlagsAreOneColouredGlyphAndTextStaysInItsArea) {
  // Each flag is typed as two code points, so four of them must come out as two glyphs.
  EXPECT_EQ(SetText("🇯🇴🇸🇦", {}).Place({}, {}).size(), 2u);
  // An opaque pixel far greener than it is red can't come from a glyph drawn in plain white or
  // grey.
  EXPECT_TRUE(std::ranges::any_of(TextPicture("🇸🇦").pixels, [](Color32 c) { return c.a == 255 && c.g > 2 * c.r; }));

  Picture picture(200, 60);
  DrawText(picture, "TAVIX " + IconText("flag"), {{100, 0}, {200, 60}});
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y) {
    // Column 99 is counted as inside although the area begins at 100, which allows one pixel of
    // soft edge.
    for (int x = 0; x < 200; ++x) (x < 99 ? outside : inside) += picture.At(x, y).a > 0;
  }
  // Guards the next check, which a blank picture would pass too.
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  EXPECT_ANY_THROW(IconText("no such icon"));
}

}  // namespace
}  // namespace tavix
