/*
 * Picks a glyph for each piece of text and draws it, with FreeType for outlines and bitmaps and
 * HarfBuzz for emoji sequences and the placing of Arabic marks. All faces are opened together on
 * the first use of Loaded, and Load does this early so that a missing font is reported there. Take
 * cuts the next character or emoji off the text and chooses its face. Advances, kerning and mark
 * offsets are in ems, to be multiplied by the text size, while Rasterise works in pixels. The
 * faces are shared, and so is the size that Rasterise sets on them.
 */
#include "engine/text/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/startup_error.h"

namespace tavix::engine {
namespace {

/// A face that has a bold comes just before it.
enum Face : std::uint8_t { Latin, LatinBold, Arabic, ArabicBold, Spare, SpareBold, Icons, Emoji, FaceCount };

// In the order of Face, whose values index this list.
constexpr std::array<const char*, FaceCount> Files{
    "play/Play-Regular.ttf",
    "play/Play-Bold.ttf",
    "noto/NotoSansArabicUI-Regular.ttf",
    "noto/NotoSansArabicUI-Bold.ttf",
    "dejavu/DejaVuSans.ttf",
    "dejavu/DejaVuSans-Bold.ttf",
    "material-design-icons-iconfont/MaterialIcons-Regular.ttf",
    "noto/NotoColorEmoji.ttf",
};
constexpr float EmojiAdvance = 1.15f;
constexpr char32_t Joiner = 0x200D, AsEmoji = 0xFE0F, Keycap = 0x20E3;

std::string PathOf(int face) { return std::string("/usr/share/fonts/truetype/") + Files[face]; }

// The function to call is part of the type, so the pointer carries no deleter of its own.
template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

struct Library {
  // Closing the library also closes its faces, which is why `faces` holds plain pointers. This
  // covers a constructor that throws halfway too.
  Owned<FT_LibraryRec_, FT_Done_FreeType> freetype;
  std::array<FT_Face, FaceCount> faces{};
  Owned<hb_font_t, hb_font_destroy> emoji;
  /// Regular and bold, for placing vowel marks on their letters.
  std::array<Owned<hb_font_t, hb_font_destroy>, 2> arabic;

  Library() {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    freetype.reset(library);
    for (int face = 0; face < FaceCount; ++face) {
      // FreeType returns 0 for success.
      if (FT_New_Face(library, PathOf(face).c_str(), 0, &faces[face])) {
        throw StartupError("Cannot read the font " + PathOf(face) + ": ./play installs it");
      }
    }
    // The emoji are bitmaps of fixed sizes. The first size is chosen once, and RasteriseEmoji()
    // scales it down.
    FT_Select_Size(faces[Emoji], 0);
    emoji = Shaper(Emoji);
    arabic = {Shaper(Arabic), Shaper(ArabicBold)};
  }

  static Owned<hb_font_t, hb_font_destroy> Shaper(int face) {
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(PathOf(face).c_str()));
    const Owned<hb_face_t, hb_face_destroy> shape(hb_face_create(blob.get(), 0));
    // The font holds a reference to its face, and the face to its blob, so the local owners may
    // let go here.
    return Owned<hb_font_t, hb_font_destroy>(hb_font_create(shape.get()));
  }
};

Library& Loaded() {
  static Library library;
  return library;
}

bool IsFlagLetter(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool IsIcon(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000; }
bool ModifiesEmoji(char32_t c) { return c == AsEmoji || c == Keycap || (c >= 0x1F3FB && c <= 0x1F3FF); }
bool IsInvisible(char32_t c) {
  return c < U' ' || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF;
}

std::size_t EmojiLength(std::u32string_view text) {
  // Two flag letters make one flag.
  if (text.size() > 1 && IsFlagLetter(text[0]) && IsFlagLetter(text[1])) return 2;
  std::size_t length = 1;
  while (length < text.size() && (ModifiesEmoji(text[length]) || text[length] == Joiner)) {
    // A joiner brings the character after it along, so emoji, joiner, emoji has length 3. A joiner
    // at the very end would count one too many, hence the min() below.
    length += text[length] == Joiner ? 2 : 1;
  }
  return std::min(length, text.size());
}

/// Flags and joined emoji are ligatures, which only a shaper can find.
std::uint32_t EmojiIndex(std::u32string_view sequence) {
  const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  const std::vector<std::uint32_t> characters(sequence.begin(), sequence.end());
  hb_buffer_add_utf32(buffer.get(), characters.data(), static_cast<int>(characters.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(Loaded().emoji.get(), buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  // Only the first glyph is used, so a sequence the font cannot join shows as its first part.
  // Index 0 means the font has no such glyph.
  return count ? glyphs[0].codepoint : 0;
}

Glyph Find(int face, char32_t character) {
  const FT_Face font = Loaded().faces[face];
  Glyph glyph{static_cast<std::uint8_t>(face), FT_Get_Char_Index(font, character), EmojiAdvance, face == Emoji};
  // Unscaled advances are in font units: 1024 of 2048 per em gives 0.5. Emoji keep the fixed
  // advance set above.
  if (FT_Fixed advance = 0; face != Emoji && !FT_Get_Advance(font, glyph.index, FT_LOAD_NO_SCALE, &advance)) {
    glyph.advance = static_cast<float>(advance) / font->units_per_EM;
  }
  return glyph;
}

/// The mean of the premultiplied BGRA pixels in a square, as a plain colour.
Color Mean(const FT_Bitmap& bitmap, Vec2 corner, float side) {
  const glm::ivec2 first(corner);
  const glm::ivec2 end = glm::min(glm::ivec2(glm::ceil(corner + side)), glm::ivec2(bitmap.width, bitmap.rows));
  Vec4 sum{0};
  for (int y = first.y; y < end.y; ++y) {
    for (int x = first.x; x < end.x; ++x) {
      const unsigned char* pixel = bitmap.buffer + y * bitmap.pitch + x * 4;
      // The bytes are in the order blue, green, red, alpha.
      sum += Vec4(pixel[2], pixel[1], pixel[0], pixel[3]);
    }
  }
  if (sum.w == 0) return Colors::Clear;
  // Dividing by the summed alpha undoes the premultiplication. One opaque red pixel beside a clear
  // one gives full red with alpha 0.5, with no dark fringe.
  return {sum.x / sum.w, sum.y / sum.w, sum.z / sum.w, sum.w / (255.f * (end.x - first.x) * (end.y - first.y))};
}

GlyphPicture RasteriseEmoji(Glyph glyph, float size) {
  const FT_Face font = Loaded().faces[Emoji];
  if (FT_Load_Glyph(font, glyph.index, FT_LOAD_COLOR)) return {};
  const FT_Bitmap& bitmap = font->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return {};

  // Bitmap pixels for each drawn pixel. A bitmap 115 wide at size 50 is to be 57.5 wide, so the
  // step is 2 and the picture gets 57 columns.
  const float step = bitmap.width / (size * EmojiAdvance);
  Picture picture(static_cast<int>(bitmap.width / step), static_cast<int>(bitmap.rows / step));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) picture.At(x, y) = Mean(bitmap, Vec2(x, y) * step, step);
  }
  // Centres the picture on the middle of the capitals; y counts upwards from the baseline.
  const Vec2 topLeft{0, std::round(size * CapitalMiddle + picture.height / 2.f)};
  return {std::move(picture), topLeft};
}

// FreeType's outline units are 64ths of a pixel: 1.5 becomes 96.
FT_Pos ToFixed(float pixels) { return std::lround(pixels * 64); }

void Grow(FT_Glyph& shape, float distance) {
  FT_Stroker stroker = nullptr;
  FT_Stroker_New(Loaded().freetype.get(), &stroker);
  FT_Stroker_Set(stroker, ToFixed(distance), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  // Keeps the outer border and replaces `shape` with it, freeing the former glyph.
  FT_Glyph_StrokeBorder(&shape, stroker, false, true);
  FT_Stroker_Done(stroker);
}

}  // namespace

void Fonts::Load() { Loaded(); }

// `text` must not be empty. What the glyph stands for is removed from its front, so repeated calls
// walk through the text.
Glyph Fonts::Take(std::u32string_view& text, bool bold) {
  const char32_t character = text.front();
  // Icons are ruled out first, as some of their codes lie above 0x1F000 as well. A lower character
  // counts as emoji if the selector follows it.
  if (!IsIcon(character) && (character >= 0x1F000 || (text.size() > 1 && text[1] == AsEmoji))) {
    const std::size_t length = EmojiLength(text);
    if (const std::uint32_t index = EmojiIndex(text.substr(0, length))) {
      text.remove_prefix(length);
      return {Emoji, index, EmojiAdvance, true};
    }
  }
  text.remove_prefix(1);
  // Becomes a space of no width, so the character still has a glyph but takes no room.
  if (IsInvisible(character)) return {Latin, Find(Latin, U' ').index, 0};
  if (IsIcon(character)) return Find(Icons, character);
  // `bold` adds 1 to reach the bold face, which the order of Face allows. The first face that has
  // the character wins, and emoji come last.
  for (const int face : {Latin + bold, Arabic + bold, Spare + bold, +Emoji}) {
    if (const Glyph glyph = Find(face, character); glyph.index) return glyph;
  }
  return Find(Spare, 0xFFFD);
}

// `cluster` is the letter followed by its marks, and must not be empty. The result has one entry
// for each mark in the same order, or none if the letter is not from an Arabic face.
std::vector<PlacedMark> Fonts::PlaceMarks(std::u32string_view cluster, Glyph letter) {
  if (letter.face != Arabic && letter.face != ArabicBold) return {};
  hb_font_t* font = Loaded().arabic[letter.face - Arabic].get();
  const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  const std::vector<std::uint32_t> characters(cluster.begin(), cluster.end());
  hb_buffer_add_utf32(buffer.get(), characters.data(), static_cast<int>(characters.size()), 0, -1);
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_RTL);
  hb_buffer_set_script(buffer.get(), HB_SCRIPT_ARABIC);
  hb_buffer_set_language(buffer.get(), hb_language_from_string("ar", -1));
  // Keeps a separate cluster number for each character, by which the loop below matches glyphs to
  // marks.
  hb_buffer_set_cluster_level(buffer.get(), HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
  hb_shape(font, buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
  // The shaper's font was given no scale, so its positions are in font units.
  const float unit = static_cast<float>(Loaded().faces[letter.face]->units_per_EM);
  // Marks that the typeface draws as one leave the others with nothing to draw.
  std::vector<PlacedMark> marks(cluster.size() - 1, {{Latin, Find(Latin, U' ').index, 0}, {}});
  std::optional<Vec2> base;
  std::vector<std::optional<Vec2>> found(marks.size());
  int pen = 0;
  for (unsigned i = 0; i < count; pen += places[i].x_advance, ++i) {
    // The pen adds up the advances of the glyphs before this one, as the marks may come ahead of
    // their letter in a right-to-left run.
    const Vec2 place = Vec2{pen + places[i].x_offset, places[i].y_offset} / unit;
    const unsigned of = glyphs[i].cluster;
    if (of == 0) {
      base = place;
    } else if (of <= marks.size() && !found[of - 1]) {
      found[of - 1] = place;
      marks[of - 1].glyph = {letter.face, glyphs[i].codepoint, 0};
    }
  }
  if (!base) return {};
  // Offsets are relative to the letter: a mark at 0.3 with the letter at 0.1 gets 0.2. A mark
  // without a glyph gets 0 and stays an empty space.
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i].offset = found[i].value_or(*base) - *base;
  return marks;
}

float Fonts::Kerning(Glyph left, Glyph right) {
  // Face values above LatinBold have no kerning here, and a pair from two faces has no common
  // table.
  if (left.face != right.face || left.face > LatinBold) return 0;
  const FT_Face font = Loaded().faces[left.face];
  FT_Vector kerning{};
  FT_Get_Kerning(font, left.index, right.index, FT_KERNING_UNSCALED, &kerning);
  return static_cast<float>(kerning.x) / font->units_per_EM;
}

GlyphPicture Fonts::Rasterise(Glyph glyph, float size, float grow, float shift) {
  // Colour bitmaps have no outline to grow.
  if (glyph.coloured) return grow > 0 ? GlyphPicture{} : RasteriseEmoji(glyph, size);

  const FT_Face font = Loaded().faces[glyph.face];
  // Set on each call, as the face is shared between sizes. With no resolution given, FreeType
  // takes 72 dpi, where a point is a pixel.
  FT_Set_Char_Size(font, 0, ToFixed(size), 0, 0);
  FT_Glyph shape = nullptr;
  const FT_Int32 hinting = glyph.face <= LatinBold ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
  if (FT_Load_Glyph(font, glyph.index, hinting | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(font->glyph, &shape)) return {};
  if (grow > 0) Grow(shape, grow);
  // `shift` moves the shape sideways by part of a pixel before it is drawn. Icons are also moved
  // by whole pixels to bring their middle level with that of the capitals.
  const FT_Vector origin{ToFixed(shift), glyph.face == Icons ? ToFixed(std::round(size * (CapitalMiddle - 0.5f))) : 0};
  const bool failed = FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, &origin, true);
  // Takes ownership only now, because growing and rendering each put another glyph in `shape`.
  // Standing before the check, it also frees the glyph after a failure.
  const Owned<FT_GlyphRec_, FT_Done_Glyph> owner(shape);
  if (failed) return {};

  const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(shape);
  Picture picture(static_cast<int>(drawn.bitmap.width), static_cast<int>(drawn.bitmap.rows), Color32{});
  for (int y = 0; y < picture.height; ++y) {
    // The bitmap holds coverage alone, which goes into alpha. Its rows are `pitch` bytes apart,
    // which may be more than the width.
    for (int x = 0; x < picture.width; ++x) picture.At(x, y).a = drawn.bitmap.buffer[y * drawn.bitmap.pitch + x];
  }
  return {std::move(picture), {drawn.left, drawn.top}};
}

}  // namespace tavix::engine
