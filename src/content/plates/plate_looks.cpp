/*
 * Lays out and builds the licence plate of each country. DesignOf gives a size, a paint function
 * for the fixed artwork and the slots of the live text fields. Artwork paints and keeps one
 * picture per country, and BuildPlate puts that picture on a node, lays a TextField over each slot
 * and connects the fields to a LicenseBase widget. Slots and plates::Spec must agree, since a slot
 * names its field by index. Positions are in plate units, and Artist multiplies them by Detail
 * when it paints.
 */
#include "content/plates/plate_looks.h"

#include <functional>

#include "content/kit/kit.h"
#include "content/makers/painter.h"
#include "game/plates/license_base.h"
#include "platform/arabic.h"
#include "platform/lettering.h"
#include "platform/resources.h"
#include "platform/ui/image.h"

namespace tavix::content {
namespace {

using plates::Country;

/// Plate units are canvas units; the artwork is painted at twice that.
constexpr float Detail = 2;
constexpr Vec2 Long{520, 112};
constexpr Vec2 Tall{340, 172};
constexpr Color Ink = Color::Hex(0x111111);
constexpr Color Paper = Color::Hex(0xF7F7F2);

/// Where a field sits, in plate units from the top left, and how large its text is.
struct Slot {
  // Index into the fields of plates::Spec(country), and the place in the widget's `inputs` or
  // `mirrors`. Two slots may share it, one of each kind.
  int field;
  bool mirror;
  Rect area;
  float size;
  Color ink = Ink;
};

// Shapes are painted at once, but text waits in `words` until Finish, so that it lies on top of
// every shape whichever was asked for first. The methods take plate units and scale them here: the
// long plate of 520 x 112 becomes a picture of 1040 x 224.
struct Artist {
  Painter painter;
  std::vector<std::function<void(Picture&)>> words;

  explicit Artist(Vec2 size) : painter(int(size.x * Detail), int(size.y * Detail)) {}

  void Box(Rect area, Color color, float corner = 0) {
    painter.Box(area.min * Detail, area.max * Detail, color, corner * Detail);
  }
  void Line(Vec2 from, Vec2 to, float width, Color color) {
    painter.Line(from * Detail, to * Detail, width * Detail, color);
  }
  void Polygon(std::vector<Vec2> points, Color color) {
    Outline outline;
    for (Vec2& point : points) outline.push_back(point * Detail);
    painter.Polygon(outline, color);
  }
  /// Arabic is given as typed.
  void Write(std::string text, Rect area, float size, Color color, bool bold = true) {
    text = Arabic::ToDisplay(text);
    // Captured by value, since this runs in Finish, when the arguments of Write are gone.
    words.push_back([=](Picture& picture) {
      DrawText(picture, text, Rect{area.min * Detail, area.max * Detail},
               Lettering{.size = size * Detail, .bold = bold, .color = color});
    });
  }

  SpritePtr Finish() {
    Picture picture = painter.TakePicture();
    for (const auto& write : words) write(picture);
    return MakeSprite(std::make_shared<Texture>(std::move(picture)));
  }
};

/// A white plate with a dark rim.
void Blank(Artist& art, Vec2 size, Color paper = Paper) {
  // The paper is drawn 3 units smaller on each side, which leaves the rim. Bands in the designs
  // therefore start at 3 and stop 3 short of the edge, such as at 109 on a plate 112 high.
  art.Box({{0, 0}, size}, Color::Hex(0x2A2A2A), 10);
  art.Box({{3, 3}, size - Vec2{3, 3}}, paper, 8);
}

/// A band along the left edge whose right side is a row of teeth, as on the flags of the Gulf's west coast.
void ToothedBand(Artist& art, float width, float height, Color color, int teeth) {
  art.Box({{3, 3}, {width, height - 3}}, color, 8);
  // The rims are left out: 5 teeth on a plate 112 high get 106 / 5 = 21.2 units each.
  const float step = (height - 6) / teeth;
  for (int i = 0; i < teeth; ++i) {
    const float top = 3 + i * step;
    // Starts 1 unit inside the band so that no seam shows between them. The tips reach 16 past the
    // band, and BandedPlate's field begins 28 past it, clear of them by 12.
    art.Polygon({{width - 1, top}, {width + 16, top + step / 2}, {width - 1, top + step}}, color);
  }
}

// `paint` draws what is the same on every plate of the country and runs just for the first one;
// `slots` are read for each plate built.
struct Design {
  Vec2 size;
  std::function<void(Artist&)> paint;
  std::vector<Slot> slots;
};

/// A long plate with a toothed band on its left that carries the country's names in white, and one number field.
Design BandedPlate(Color band, float bandWidth, int teeth, const char* arabic, const char* latin, float arabicSize,
                   float latinSize) {
  // The paint function copies the two pointers, not the text, so the names must outlive the
  // design, as literals do.
  return {Long,
          [=](Artist& a) {
            Blank(a, Long);
            ToothedBand(a, bandWidth, Long.y, band, teeth);
            a.Write(arabic, {{8, 14}, {bandWidth - 6, 56}}, arabicSize, Colors::White);
            a.Write(latin, {{8, 60}, {bandWidth - 6, 96}}, latinSize, Colors::White);
          },
          {{0, false, {{bandWidth + 28, 10}, {508, 102}}, 78}}};
}

Design DesignOf(Country country) {
  const Color red = Color::Hex(0xC8102E), maroon = Color::Hex(0x8A1538), green = Color::Hex(0x007A3D),
              blue = Color::Hex(0x003DA5), sky = Color::Hex(0x9CC9E8), black = Color::Hex(0x151515),
              white = Colors::White;
  switch (country) {
    case Country::Jordan:
      return {Long,
              [=](Artist& a) {
                Blank(a, Long);
                a.Line({420, 12}, {420, 100}, 3, Ink);
                a.Write("الأردن", {{426, 14}, {512, 56}}, 26, Ink);
                a.Write("JORDAN", {{426, 58}, {512, 98}}, 20, Ink);
                // The dash sits in the gap that the slots leave between 124 and 148; if one moves,
                // the other has to follow.
                a.Line({128, 56}, {146, 56}, 6, Ink);
              },
              {{0, false, {{12, 10}, {124, 102}}, 66}, {1, false, {{148, 10}, {416, 102}}, 72}}};
    case Country::Bahrain:
      return BandedPlate(red, 96, 5, "البحرين", "BAHRAIN", 24, 17);
    case Country::Kuwait:
      return {Long,
              [=](Artist& a) {
                Blank(a, Long);
                a.Box({{3, 3}, {100, 109}}, sky, 8);
                a.Write("الكويت", {{8, 14}, {96, 56}}, 26, Ink);
                a.Write("KUWAIT", {{8, 58}, {96, 98}}, 18, Ink);
                a.Line({204, 14}, {204, 98}, 3, Ink);
              },
              {{0, false, {{104, 10}, {200, 102}}, 66}, {1, false, {{208, 10}, {508, 102}}, 72}}};
    case Country::KSA:
      return {{520, 128},
              [=](Artist& a) {
                Blank(a, {520, 128});
                a.Line({232, 8}, {232, 120}, 3, Ink);
                // The lines cut the plate into four cells, mirrors above and inputs below. The
                // slots stop short of them, so 64 here goes with the 62 and 66 in the slots.
                a.Line({8, 64}, {456, 64}, 3, Ink);
                a.Line({456, 8}, {456, 120}, 3, Ink);
                a.Box({{459, 6}, {514, 122}}, green, 6);
                a.Write("السعودية", {{460, 10}, {512, 40}}, 13, white);
                a.Write("K", {{460, 42}, {512, 68}}, 22, white);
                a.Write("S", {{460, 68}, {512, 94}}, 22, white);
                a.Write("A", {{460, 94}, {512, 120}}, 22, white);
              },
              {{0, true, {{10, 6}, {228, 62}}, 46},
               {1, true, {{236, 6}, {452, 62}}, 46},
               {0, false, {{10, 66}, {228, 122}}, 46},
               {1, false, {{236, 66}, {452, 122}}, 46}}};
    case Country::Oman:
      return {{520, 128},
              [=](Artist& a) {
                Blank(a, {520, 128});
                a.Box({{3, 3}, {74, 125}}, red, 8);
                a.Box({{74, 3}, {80, 125}}, green);
                a.Write("عمان", {{6, 18}, {72, 62}}, 24, white);
                a.Write("OMAN", {{6, 66}, {72, 108}}, 18, white);
                a.Line({330, 12}, {330, 116}, 3, Ink);
                // Only the second field has a mirror, so this line is short and the first field
                // takes the full height.
                a.Line({340, 64}, {508, 64}, 2, Ink);
              },
              {{0, false, {{86, 10}, {326, 118}}, 76},
               {1, true, {{334, 6}, {510, 62}}, 46},
               {1, false, {{334, 66}, {510, 122}}, 46}}};
    case Country::Qatar:
      return BandedPlate(maroon, 104, 9, "قطر", "QATAR", 30, 19);
    case Country::UAE_AbuDhabi:
      return {Long,
              [=](Artist& a) {
                Blank(a, Long);
                // The first field stands on this red box, between the two names, hence the white
                // ink in its slot.
                a.Box({{6, 6}, {146, 106}}, red, 8);
                a.Write("أبوظبي", {{10, 8}, {142, 32}}, 17, white);
                a.Write("ABU DHABI", {{10, 86}, {142, 104}}, 13, white);
              },
              {{0, false, {{10, 30}, {142, 86}}, 52, white}, {1, false, {{154, 10}, {508, 102}}, 76}}};
    case Country::UAE_Dubai:
      return {Long,
              [=](Artist& a) {
                Blank(a, Long);
                a.Write("دبي", {{96, 14}, {176, 56}}, 28, Ink);
                a.Write("DUBAI", {{96, 58}, {176, 96}}, 19, Ink);
                a.Box({{96, 96}, {176, 100}}, red);
              },
              {{0, false, {{10, 10}, {92, 102}}, 74}, {1, false, {{180, 10}, {508, 102}}, 76}}};
    case Country::Iraq:
      return {Tall,
              [=](Artist& a) {
                Blank(a, Tall);
                a.Box({{3, 3}, {337, 46}}, blue, 8);
                // A second box without round corners squares off the lower edge of the header, so
                // that just its upper corners follow the plate's.
                a.Box({{3, 40}, {337, 46}}, blue);
                a.Write("IRAQ", {{14, 6}, {150, 42}}, 24, white);
                a.Write("العراق", {{190, 6}, {326, 42}}, 26, white);
              },
              {{0, false, {{12, 50}, {328, 166}}, 88}}};
    case Country::Egypt:
      return {Tall,
              [=](Artist& a) {
                Blank(a, Tall);
                a.Box({{3, 3}, {337, 44}}, sky, 8);
                a.Box({{3, 38}, {337, 44}}, sky);
                a.Write("EGYPT", {{14, 6}, {150, 40}}, 22, Ink);
                a.Write("مصر", {{190, 4}, {326, 40}}, 28, Ink);
                a.Line({170, 50}, {170, 164}, 3, Ink);
                a.Line({12, 122}, {328, 122}, 2, Ink);
              },
              {{0, true, {{8, 46}, {166, 120}}, 56},
               {1, true, {{174, 46}, {332, 120}}, 56},
               {0, false, {{8, 124}, {166, 166}}, 32},
               {1, false, {{174, 124}, {332, 166}}, 32}}};
    case Country::Libya:
      return {Long,
              [=](Artist& a) {
                Blank(a, Long);
                a.Box({{3, 3}, {80, 36}}, red, 6);
                a.Box({{3, 36}, {80, 76}}, black);
                a.Box({{3, 76}, {80, 109}}, green, 6);
                a.Write("ليبيا", {{6, 38}, {78, 74}}, 22, white);
                a.Line({150, 56}, {166, 56}, 6, Ink);
              },
              {{0, false, {{88, 10}, {146, 102}}, 72}, {1, false, {{170, 10}, {510, 102}}, 68}}};
    case Country::Sudan:
    case Country::Yemen: {
      const bool sudan = country == Country::Sudan;
      // The two countries share their layout but not the place of the dividing line. The slots
      // keep 4 units from it: field 0 ends at 92 for Sudan and at 120 for Yemen. Unlike on Egypt's
      // plate, the mirrors are the lower row.
      const float split = sudan ? 96 : 124;
      return {Tall,
              [=](Artist& a) {
                Blank(a, Tall);
                if (sudan) {
                  a.Box({{3, 3}, {337, 42}}, green, 8);
                  a.Box({{3, 36}, {337, 42}}, green);
                } else {
                  a.Box({{3, 3}, {337, 16}}, red, 6);
                  a.Box({{3, 16}, {337, 30}}, white);
                  a.Box({{3, 30}, {337, 42}}, black);
                }
                const Color band = sudan ? white : Ink;
                // The float literals are needed: inside braces, an int picked at run time may not
                // be narrowed to a float.
                a.Write(sudan ? "SUDAN" : "YEMEN", {{14, sudan ? 4.f : 16.f}, {150, sudan ? 40.f : 30.f}},
                        sudan ? 22 : 14, band);
                a.Write(sudan ? "السودان" : "اليمن", {{190, sudan ? 2.f : 15.f}, {326, sudan ? 40.f : 31.f}},
                        sudan ? 26 : 16, band);
                a.Line({split, 48}, {split, 164}, 3, Ink);
                a.Line({12, 124}, {328, 124}, 2, Ink);
              },
              {{0, false, {{8, 44}, {split - 4, 122}}, 60},
               {1, false, {{split + 4, 44}, {332, 122}}, 60},
               {0, true, {{8, 126}, {split - 4, 166}}, 30},
               {1, true, {{split + 4, 126}, {332, 166}}, 30}}};
    }
    case Country::Turkey:
      return {Long,
              [=](Artist& a) {
                Blank(a, Long);
                a.Box({{3, 3}, {62, 109}}, blue, 8);
                a.Write("TR", {{6, 60}, {60, 100}}, 28, white);
              },
              {{0, false, {{70, 10}, {160, 102}}, 72},
               {1, false, {{164, 10}, {332, 102}}, 72},
               {2, false, {{336, 10}, {510, 102}}, 72}}};
    case Country::Palestine:
      return {Long,
              [=](Artist& a) {
                Blank(a, Long);
                a.Box({{3, 3}, {72, 109}}, green, 8);
                a.Write("P", {{6, 10}, {70, 64}}, 44, white);
                a.Write("فلسطين", {{6, 66}, {70, 100}}, 16, white);
                a.Line({340, 56}, {356, 56}, 6, Ink);
              },
              {{0, false, {{80, 10}, {336, 102}}, 74}, {1, false, {{360, 10}, {510, 102}}, 74}}};
  }
  return {};
}

SpritePtr Artwork(Country country) {
  // Filled on first use, so that all plates of a country share one picture. The enum's values
  // serve as indices and have to run from 0 without gaps.
  static std::array<SpritePtr, plates::NUMBER_OF_COUNTRIES> made;
  SpritePtr& sprite = made[static_cast<int>(country)];
  if (!sprite) {
    const Design design = DesignOf(country);
    Artist artist(design.size);
    design.paint(artist);
    sprite = artist.Finish();
  }
  return sprite;
}

/// A faint example in an empty field of a plate that is typed into, so that the player sees where each part goes.
std::string Example(const plates::FieldSpec& spec) {
  using plates::FieldRule;
  const auto cut = [&spec](std::string_view text) { return std::string(text.substr(0, spec.maxLength)); };
  switch (spec.rule) {
    case FieldRule::SaudiLetters:
    case FieldRule::EgyptianLetters:
    case FieldRule::AnyLetter:
      return cut("ABD");
    case FieldRule::ComboLetters:  // Two letters leave four places to the number.
      return "AB";
    case FieldRule::ArabicDigits:
      // Cut first, while a digit is still one byte. An Arabic-Indic digit takes two in UTF-8, so
      // cutting "1234" to 4 afterwards would leave two digits.
      return Arabic::WithDigits(cut("123456789"), Digits::ArabicIndic);
    default:
      return cut("123456789");
  }
}

}  // namespace

Vec2 PlateSize(Country country) { return DesignOf(country).size; }

void BuildPlate(Node& root, Country country, bool editable) {
  const Design design = DesignOf(country);
  const ui::Parent plate(root);
  plate.rect.size = design.size;
  Image& face = root.Add<Image>();
  face.sprite = Artwork(country);
  face.blocksPointer = false;

  LicenseBase& widget = root.Add<LicenseBase>();
  widget.isReadOnly = !editable;
  widget.licenseCountry = country;
  const std::size_t fields = plates::Spec(country).fields.size();
  // Both lists get a place for each field before the loop fills them by index. A field without a
  // mirror, such as Oman's first, leaves its place in `mirrors` empty, and readers of the list
  // must expect that.
  widget.inputs.resize(fields);
  widget.mirrors.resize(fields);
  for (const Slot& slot : design.slots) {
    const plates::FieldSpec& spec = plates::Spec(country).fields[slot.field];
    const std::string name = std::string(spec.name) + (slot.mirror ? "Mirror" : "");
    const ui::Piece<TextField> field = plate.Field(name, {}, spec.maxLength * 2)
                                           .At(ui::TopLeft, slot.area.min)
                                           .Size(slot.area.max.x - slot.area.min.x, slot.area.max.y - slot.area.min.y)
                                           .Unmirrored();
    field->label->color = slot.ink;
    field->label->style.size = slot.size;
    field->label->style.bold = true;
    field->label->align = Align::Center;
    field->label->style.minSize = slot.size / 3;
    field->caretColor = Color::Hex(0xF26522);
    field->feedback.disabledAlpha = 1;  // Plates that are only read stay as legible as typed ones.
    const bool arabicLetters = slot.mirror && spec.mirror == plates::Mirror::ArabicLetters;
    if (arabicLetters) {
      // Each letter stands alone over its Latin twin, as plates print them.
      field->convertsArabic = false;
      field->label->style.letterSpacing = slot.size / 3;
    }
    if (spec.rule != plates::FieldRule::ArabicDigits) field->label->style.letterSpacing = slot.size / 12;
    if (editable && !slot.mirror) {
      Text& example = field->placeholder->Get<Text>();
      example.text = Example(spec);
      example.asStored = true;  // A plate's example keeps the digits that the plate prints.
      // Copied once the label's size, weight and spacing are set, so that the example looks like
      // the text that will replace it. Further changes to the label's style belong above this.
      example.style = field->label->style;
      example.color = slot.ink.WithAlpha(0.22f);
      example.align = Align::Center;
    }
    (slot.mirror ? widget.mirrors : widget.inputs)[slot.field] = field.widget;
  }

  // What a plate shows until it is given a plate string.
  if (!editable) widget.SetLicensePlate("");
  // The negative inset pushes the border 6 units out past each edge, so that it surrounds the
  // plate without covering it.
  const ui::Piece<Image> border = plate.Shape("border", Color::Hex(0xF26522), 12).Fill(Insets::All(-6)).Hidden();
  border->ring = 4;
  widget.borderImage = border.node;
  // The group fills the plate, so that its button can take a press anywhere on it once it is
  // shown.
  const ui::Box select = plate.Group("select").Fill().Hidden();
  widget.selectionButtonComponent = select.node.Add<Button>();
}

void RegisterPlates() {
  for (int i = 0; i < plates::NUMBER_OF_COUNTRIES; ++i) {
    // The cast counts through the enum, so a new country needs a Spec and a case in DesignOf as
    // well.
    const Country country = static_cast<Country>(i);
    // The country is captured by value, since the template may run long after the loop. Templates
    // are read-only plates; one to type into comes from calling BuildPlate with `editable` set.
    Resources::RegisterTemplate(std::string("Licenses/") + plates::Spec(country).name,
                                [country](Node& root) { BuildPlate(root, country, false); });
  }
}

}  // namespace tavix::content
