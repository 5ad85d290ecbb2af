// Lamps, grilles, bumpers and vents, drawn onto the tub layer by layer from assets/tables/car_details.txt.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "content/cars/body/workshop.h"
#include "platform/assets.h"

namespace tavix::content {
namespace {

using namespace measures;

// Turns each style a design names into coloured patches of the tub's surface. A style is a list of
// table rows: a Stylist made for it picks the view its numbers are measured in and draws the rows
// in order. Outline, growth and lift carry over from row to row, so reordering a table changes the
// result. The far model gets fewer layers and no recesses. The near model's lamps also fill glow
// shells, from whose bounds the lamp positions are taken at the end.
constexpr Vec2 PlateSize{0.46f, 0.115f};
constexpr float PlateReach = 5;  ///< About half its height, on the chart.
// Keeps surfaces of one shape from flickering through each other: a glow lies half of this, 0.001,
// above its lamp, and far layers stand three gaps, 0.006, apart.
constexpr float LayerGap = 0.002f;

struct Stuff {
  Look look;
  std::optional<Lamp> lamp;
  Color glow;
};

const std::map<std::string, Stuff> Stuffs{
    {"paint", {Looks::Paint}},
    {"void", {Looks::Void}},
    {"rubber", {Looks::Rubber}},
    {"plastic", {Looks::Plastic}},
    {"piano", {Looks::Piano}},
    {"silver", {Looks::Silver}},
    {"chrome", {Looks::Chrome}},
    {"cream", {{Finish::Gloss, Color::Hex(0xECEAE4)}}},
    {"smoke", {{Finish::Gloss, Color::Hex(0x262C34)}}},
    {"lens", {{Finish::Gloss, Color::Hex(0x7C8692)}}},
    {"ruby", {{Finish::Gloss, Color::Hex(0x6A0810)}}},
    {"head", {{Finish::Lamp, Color::Hex(0xE4ECF4)}, Lamp::Head, Color::Hex(0xFFF8E8)}},
    {"tail", {{Finish::Lamp, Color::Hex(0xB81018)}, Lamp::Tail, Color::Hex(0xFF2418)}},
    {"amber", {{Finish::Gloss, Color::Hex(0xC87014)}, Lamp::Indicator, Color::Hex(0xFF6C00)}},
    {"reverse", {{Finish::Gloss, Color::Hex(0xD8DCE0)}, Lamp::Reverse, Colors::White}},
};

// What the numbers mean depends on the shape: centre and radius for a disc, corner radius and then
// points for a box or poly, width and then points for a line, count and width for rows and bars, a
// growth for same, and the middle height for a plate.
struct Layer {
  Stuff stuff;
  float lift;
  std::string shape;
  std::vector<float> numbers;

  Vec2 Point(std::size_t first) const { return {numbers.at(first), numbers.at(first + 1)}; }
  // An odd number left over at the end throws out of Point and is not dropped.
  Outline Points(std::size_t first) const {
    Outline points;
    for (std::size_t i = first; i < numbers.size(); i += 2) points.push_back(Point(i));
    return points;
  }
};

const std::vector<Layer>& Style(const std::string& name) {
  // Read once, on the first call; the map is constant from then on, so the references handed out
  // stay valid.
  static const auto styles = [] {
    std::map<std::string, std::vector<Layer>> styles;
    std::string style;
    for (const TableRow& row : ReadTable("tables/car_details.txt")) {
      // A row without a style continues the one above it.
      if (!row.Text("style").empty()) style = row.Text("style");
      const std::vector<std::string> words = row.Words("shape");
      Layer layer{Stuffs.at(row.Text("stuff")), row.Number("lift") / 1000, words.at(0)};
      for (std::size_t i = 1; i < words.size(); ++i) layer.numbers.push_back(std::stof(words[i]));
      styles[style].push_back(std::move(layer));
    }
    return styles;
  }();
  const auto style = styles.find(name);
  if (style == styles.end()) throw std::runtime_error("No car detail is called " + name);
  return style->second;
}

/// Draws the layers of one style. Some shapes refer to the outline drawn before them.
class Stylist {
 public:
  Stylist(Workshop& shop, const std::string& style) : shop_(shop) {
    const CarDesign& design = shop.design;
    if (style.starts_with("side.")) {
      // Puts the front axle at 0 and the rear one at 100: with axles at 1.3 and -1.3, z = 0 gives
      // -1.3 * (100 / -2.6) = 50.
      view_ = {(Z - design.axles[0]) * (100 / (design.axles[1] - design.axles[0])), ChartY, X > 0.5f};
    } else if (style.starts_with("hood.")) {
      view_ = {X * (FaceSize.x / shop.HalfWidth()), (Z - shop.HalfLength()) * (100 / (design.cowl - shop.HalfLength())),
               ChartY < 0};
    } else {
      facing_ = style.starts_with("tail.") || style.starts_with("skirt.") ? -1 : 1;
      view_ = Workshop::Face(facing_);
      aspect_ = (facing_ > 0 ? shop.tub.front : shop.tub.rear).aspect;
    }
  }

  void Draw(const Layer& layer) {
    if (layer.shape == "plate") return FitPlate(layer);
    if (layer.shape == "line") return DrawLine(layer);
    if (layer.shape == "rows" || layer.shape == "bars") return DrawSlats(layer);
    // The far model has no recesses, and is seen from where depth is coarse: there each layer lies well over the last.
    const float under = layer.shape == "same" || !shop_.IsNear() ? lift_ : 0;
    ReadOutline(layer);
    // In the far model lifts of 0.003 and 0.004 become 0.006 and 0.012. They can't fall below zero
    // there, so the recess below is cut in the near model alone.
    lift_ = shop_.IsNear() ? layer.lift : std::max(layer.lift, under + 3 * LayerGap);
    const Region region = view_.Inside(outline_, grown_);
    if (lift_ < 0) {
      // The hole's walls run from the layer beneath to the new depth; Lay then puts in the floor.
      shop_.body.Take(region);
      shop_.body.Add(shop_.tub.skin.Copy(region).Walls(region, under, lift_).Dressed(Looks::Rubber));
    }
    if (shop_.IsNear() || layer.shape != "disc" || layer.stuff.lamp) Lay(region, layer.stuff, lift_);
  }

 private:
  void ReadOutline(const Layer& layer) {
    if (layer.shape == "same") {
      // Adds up over a run: same 2 and then same -1 leave the outline grown by 1.
      grown_ += layer.numbers.at(0);
      return;
    }
    grown_ = 0;
    if (layer.shape == "disc") {
      const float radius = layer.numbers.at(2);
      // Chart steps needn't be square, so the height is scaled to keep the disc round on the car:
      // at an aspect of 1.5, a radius of 4 spans 4 steps sideways and 6 downward.
      outline_ = Ellipse(layer.Point(0), {radius, radius * aspect_}, !shop_.IsNear() ? 6 : radius > 5.5f ? 16 : 10);
      return;
    }
    if (layer.shape != "box" && layer.shape != "poly") throw std::runtime_error("No shape is called " + layer.shape);
    outline_ = layer.shape == "box" ? Rectangle(layer.Point(1), layer.Point(3)) : layer.Points(1);
    if (const float radius = layer.numbers.at(0); radius > 0 && shop_.IsNear())
      outline_ = Rounded(outline_, radius, radius > 4 ? 3 : 2);
  }

  void Lay(const Region& region, const Stuff& stuff, float lift) {
    shop_.Apply(region, stuff.look, lift);
    if (!stuff.lamp || !shop_.IsNear()) return;
    shop_.Glow(*stuff.lamp)
        .Add(shop_.tub.skin.Copy(region).Lifted(lift + LayerGap / 2).Dressed({Finish::Lamp, stuff.glow}));
  }

  // Leaves the outline and lift_ alone, so a later "same" still refers to the shape before the
  // line.
  void DrawLine(const Layer& layer) {
    if (!shop_.IsNear() && !layer.stuff.lamp) return;
    const Outline path = layer.Points(1);
    const float lift = shop_.IsNear() ? layer.lift : std::max(layer.lift, lift_ + 3 * LayerGap);
    for (std::size_t i = 1; i < path.size(); ++i)
      Lay(view_.Along(path[i - 1], path[i], layer.numbers[0]), layer.stuff, lift);
  }

  /// Evenly over the last outline. Bars count from the centre line on one that crosses it.
  void DrawSlats(const Layer& layer) {
    if (!shop_.IsNear()) return;
    const int axis = layer.shape == "rows" ? 1 : 0, count = RoundToInt(layer.numbers.at(0));
    const auto [first, last] = std::ranges::minmax(outline_, {}, [&](Vec2 point) { return point[axis]; });
    const bool centred = axis == 0 && first.x < 0;
    const Measure& measure = axis ? view_.second : view_.first;
    for (int i = 0; i < count; ++i) {
      // Four bars out to an edge at 60 stand at 0, 15, 30 and 45; three rows between 0 and 20
      // stand at 5, 10 and 15, clear of both ends.
      const float at = centred ? (last.x + grown_) * i / count
                               : Lerp(first[axis] - grown_, last[axis] + grown_, (i + 1.f) / (count + 1));
      const float half = layer.numbers.at(1) / 2;
      Lay((measure > at - half) & (measure < at + half) & view_.Inside(outline_, grown_), layer.stuff, layer.lift);
    }
  }

  /// Upright, and clear of all that has been drawn behind it.
  void FitPlate(const Layer& layer) {
    const float middle = layer.numbers.at(0);
    SurfacePoint point = shop_.OnFace(facing_, {0.1f, middle});
    for (float y : {middle - PlateReach, middle, middle + PlateReach}) {
      for (const Shell* shell : {&shop_.tub.skin, &shop_.body}) {
        const auto under = shell->At(view_, {0.1f, y});
        // Times facing_, the larger value is the outer one at either end: at the tail -2.3 beats
        // -2.2. Layers drawn after the plate are not taken into account.
        if (under && under->position.z * facing_ > point.position.z * facing_) point.position.z = under->position.z;
      }
    }
    point.normal = {0, 0, facing_};
    const CarModel::Sign plate = SignAt(point, PlateSize, layer.lift);
    (facing_ > 0 ? shop_.model.frontPlate : shop_.model.rearPlate) = plate;
    {
      const auto placement = shop_.solid.Place(plate.position, plate.rotation);
      shop_.solid.Box({0, 0, 0.033f}, Vec3(PlateSize + 0.02f, 0.06f));
    }
    shop_.Fit(shop_.IsNear() ? layer.stuff.look : Looks::Silver, Sides::Right);
  }

  Workshop& shop_;
  View view_;
  float facing_ = 1, aspect_ = 1;
  Outline outline_;
  float grown_ = 0, lift_ = 0;
};

}  // namespace

void ApplyDetails(Workshop& shop) {
  for (const std::string& style : shop.design.details) {
    if (!shop.IsNear() && (style.starts_with("side.") || style.starts_with("hood."))) continue;
    Stylist stylist(shop, style);
    for (const Layer& layer : Style(style)) stylist.Draw(layer);
  }
  if (!shop.IsNear()) return;
  // Keeps a light strip near the centre line from pulling the middle of the bounds inward.
  const float outerHalf = shop.HalfWidth() * 0.45f;
  shop.model.headLamp = shop.Glow(Lamp::Head).Copy(X > outerHalf).Extent().Center() + Vec3(0, 0, 0.08f);
  shop.model.tailLamp = shop.Glow(Lamp::Tail).Copy(X > outerHalf).Extent().Center() - Vec3(0, 0, 0.08f);
}

}  // namespace tavix::content
