// The tub's own metalwork: wheel arches, floor, a pickup's bed, and the lines of the doors and lids.
#include <algorithm>

#include "content/cars/body/workshop.h"

namespace tavix::content {
namespace {

using namespace measures;

// Finishes the tub once its skin is shaped. CutArches builds the lips and wells, cuts the wheel
// openings out of the skin and puts the skin into the body, then closes it from below. The bed is
// cut out of that body, so BuildBed has to come later. Arches, floor, doors and bed share the arch
// radius and the axle positions, and so move together when a design changes.
constexpr float WellDepth = 0.4f;
// For views measured along the car's own axes. ScoreLids draws on the faces in chart steps, hence
// its widths of 0.7 and 0.8 there.
constexpr float ShutLine = 0.009f;

/// (z, y), over the wheel from the floor in front of it to the floor behind.
Outline ArchOutline(const Workshop& shop, float axle, float radius) {
  // A squareness of 0 keeps the circle. At 1 the power is 0.5, and a point at 45 degrees moves out
  // from 0.707 to 0.841 both ways, toward the corner.
  const float power = Lerp(1, 0.5f, shop.design.archSquareness), hub = shop.design.wheel.Radius();
  Outline arch{{axle + radius, 0}};
  for (Vec2 turn : Arc({}, 1, 0, 180, shop.IsNear() ? 16 : 5)) {
    const Vec2 squared{Sign(turn.x) * std::pow(std::abs(turn.x), power), std::pow(std::abs(turn.y), power)};
    const float lean = 1 - 0.14f * shop.design.archSquareness * squared.y;
    arch.push_back(Vec2(axle, hub) + squared * Vec2(lean, 1) * radius);
  }
  arch.emplace_back(axle - radius, 0);
  return arch;
}

Path OnBodySide(const Workshop& shop, const Outline& outline) {
  Path path;
  for (Vec2 point : outline) {
    // The side is sampled at least 0.02 above the floor and the height put back afterwards, so the
    // arch's feet reach the floor without a sample at the very edge of the skin.
    const float floor = shop.coachwork.FloorHeight(point.x);
    path.push_back(shop.OnSide(point.x, std::max(point.y, floor + 0.02f)));
    path.back().y = std::max(point.y, floor);
  }
  return path;
}

Path Shifted(Path path, float x) {
  for (Vec3& point : path) point.x += x;
  return path;
}

void BuildArch(Workshop& shop, float axle) {
  const CarDesign& design = shop.design;
  const float radius = shop.coachwork.ArchRadius();
  const bool clad = design.Has("cladding");
  const float lipWidth = std::min(0.045f + design.flare, 0.085f) * (clad || design.archGap > 0.05f ? 1 : 0.8f);
  // The paths all come from ArchOutline with the same number of points, so the lofts can join them
  // point by point. The edge lies 0.004 inside the opening, so that the lip overlaps the cut.
  const Path edge = OnBodySide(shop, ArchOutline(shop, axle, radius - 0.004f)), lip = Shifted(edge, design.flare);
  const Path root = Shifted(OnBodySide(shop, ArchOutline(shop, axle, radius + lipWidth)), -0.002f);
  if (shop.IsNear()) {
    Path crest = OnBodySide(shop, ArchOutline(shop, axle, radius + lipWidth * (clad ? 0.65f : 0.35f)));
    for (std::size_t i = 0; i < crest.size(); ++i)
      crest[i].x = std::max(crest[i].x, Lerp(crest[i].x, edge[i].x, 0.7f)) + design.flare * 0.92f;
    shop.solid.Loft({lip, crest, root}, {.closed = false, .crease = Crease::Smooth});
  } else {
    shop.solid.Loft({lip, root}, {.closed = false, .crease = 70});
  }
  shop.archLips.Add(*shop.solid.Build(), clad ? Looks::Plastic : Looks::Paint);

  Path inner = edge;
  for (Vec3& point : inner) {
    point.x = shop.HalfWidth() - WellDepth;
    // Needs the new x from the line above, as the top is lower or higher across the car. The 0.08
    // keeps the well under the bonnet and shoulders.
    point.y = std::min(point.y, shop.coachwork.TopHeight(point.x, point.z) - 0.08f);
  }
  shop.solid.Loft({inner, lip}, {.closed = false, .crease = Crease::Smooth});
  shop.solid.Polygon(Path(inner.rbegin(), inner.rend()));
  shop.Fit(Looks::Void);

  // Sets the tyre's outer face 0.012 inside the lip: a side at 0.9, a flare of 0.02 and a wheel
  // 0.22 wide put its middle at 0.798.
  const float x =
      shop.OnSide(axle, design.wheel.Radius() + radius).x + design.flare - 0.012f - design.wheel.Width() / 2;
  for (float side : {-1.f, 1.f}) shop.model.wheels.push_back({{side * x, design.wheel.Radius(), axle}, radius});
}

/// Closes the tub from below, leaving room for the wheels.
void BuildFloor(Workshop& shop) {
  const float radius = shop.coachwork.ArchRadius();
  const auto strip = [&](float x0, float x1, float front, float rear) {
    const auto at = [&](float x, float z) { return Vec3(x, shop.coachwork.FloorHeight(z) + 0.01f, z); };
    shop.solid.Quad(at(x1, front), at(x0, front), at(x0, rear), at(x1, rear));
  };
  const float well = shop.HalfWidth() - WellDepth, side = shop.HalfWidth() - 0.07f - shop.design.haunch;
  const float tip = shop.HalfLength() - 0.12f - 0.1f * shop.design.softness;
  const std::vector<float>& axles = shop.design.axles;
  strip(0, well, tip, axles[0]);
  strip(0, well, axles[0], axles.back());
  strip(0, well, axles.back(), -tip);
  // Outboard of the wells the floor stops an arch radius from the axle, where the inner strips run
  // straight through.
  strip(well, side, axles[0] - radius, axles[1] + radius);
  strip(well, side - 0.1f, tip - 0.1f, axles[0] + radius);
  strip(well, side - 0.1f, axles.back() - radius, 0.1f - tip);
  shop.Fit(Looks::Underbody);
  if (!shop.IsNear()) return;

  // What shows of the running gear from below: a beam at each axle, the tank before the rear one, and the exhaust.
  const auto under = [&](float z, float depth) { return shop.coachwork.FloorHeight(z) + 0.01f - depth / 2; };
  for (const float axle : axles) shop.solid.Box({0, under(axle, 0.08f), axle}, {2 * well, 0.08f, 0.14f});
  const float tank = axles.back() + radius + 0.3f;
  shop.solid.BevelledBox({0, under(tank, 0.16f), tank}, {1.2f * well, 0.16f, 0.5f}, 0.03f);
  shop.Fit(Looks::Plastic, Sides::Right);
  const float pipe = 0.3f * well, front = axles[0] - radius, rear = 0.3f - tip;
  shop.solid.Cylinder({pipe, under(front, 0.1f), front}, {pipe, under(rear, 0.1f), rear}, 0.045f, 8);
  shop.Fit(Looks::Silver, Sides::Right);
}

/// On a car that stands high enough to show them.
void BuildAxles(Workshop& shop) {
  const float hub = shop.design.wheel.Radius();
  if (!shop.IsNear() || shop.design.sill < 0.75f * hub) return;
  for (float axle : shop.design.axles) {
    shop.solid.Cylinder({0, hub, axle}, {shop.HalfWidth() - 0.2f, hub, axle}, 0.055f, 6);
    shop.solid.Cone({0, hub, axle}, {0.2f, hub, axle}, 0.15f, 0.06f, 6);
    shop.solid.Cylinder({shop.HalfWidth() - 0.36f, hub, axle}, {shop.HalfWidth() - 0.4f, 2.1f * hub, axle}, 0.06f, 5);
  }
  shop.Fit(Looks::Rubber);
}

void ScoreDoors(Workshop& shop) {
  const CarDesign& design = shop.design;
  const View side{Z, Y, (X > 0.5f) & (ChartY > 0)};
  const float low = design.sill + 0.11f, high = design.deck + 0.2f, middle = Lerp(low, design.belt, 0.55f);
  const auto edges = DoorEdges(shop);
  const float arch = design.axles[1] + shop.coachwork.ArchRadius() + 0.09f;

  shop.Score(side, {{edges[0] - 0.05f, high}, {edges[0], middle}, {edges[0] - 0.03f, low}}, ShutLine);
  float lastFoot = 0;
  for (std::size_t i = 1; i < edges.size(); ++i) {
    const float edge = edges[i];
    lastFoot = std::max(edge + 0.06f, arch);
    // With the rear axle at -1.3 and an arch radius of 0.4, arch is -0.81. An edge at -1.16 would
    // run down into the wheel opening, so its line turns at a knee above the wheel and passes in
    // front.
    if (edge < arch) {
      const float archTop = design.wheel.Radius() + shop.coachwork.ArchRadius();
      const float knee = std::min(archTop + 0.12f, design.belt - 0.1f);
      shop.Score(side, {{edge, high}, {edge, knee}, {arch - 0.06f, archTop - 0.16f}, {arch, low}}, ShutLine);
    } else {
      shop.Score(side, {{edge - 0.03f, high}, {edge + 0.02f, middle}, {lastFoot, low}}, ShutLine);
    }
    const float handleHeight = Lerp(design.sill, shop.coachwork.TopHeight(shop.HalfWidth() - 0.1f, edge), 0.83f);
    const Look handle = design.Has("brightwork") ? Looks::Chrome
                        : design.Has("cladding") ? Looks::Rubber
                                                 : Looks::Paint;
    // The edge is the rear end of a door, so the handle lies forward of it. This darker patch is
    // wider than the handle and lower, and shows round it as a recess.
    shop.Apply(side.Along({edge + 0.13f, handleHeight - 0.008f}, {edge + 0.21f, handleHeight - 0.008f}, 0.055f),
               {Finish::Paint, Color::Hex(0x707070)}, 0.002f);
    shop.Apply(side.Along({edge + 0.08f, handleHeight}, {edge + 0.26f, handleHeight}, 0.026f), handle, 0.022f);
  }
  shop.Score(side, {{edges[0] - 0.03f, low}, {lastFoot, low}}, ShutLine);
}

void ScoreLids(Workshop& shop) {
  const CarDesign& design = shop.design;
  const float x = shop.HalfWidth() * 0.76f - design.haunch, nose = shop.HalfLength();
  shop.Score(Workshop::Top(), {{x, design.cowl - 0.2f}, {x * 0.86f, nose}}, ShutLine);
  for (const auto& [facing, end] : {std::pair{1.f, shop.tub.front}, {-1.f, shop.tub.rear}}) {
    shop.Score(Workshop::Face(facing), {{70, end.bumperLine - 0.5f}, {150, end.bumperLine - 0.5f}}, 0.7f);
  }
  const float lid = design.back == CarDesign::Back::Boot ? 56 : 70, bumper = shop.tub.rear.bumperLine - 0.5f;
  shop.Score(Workshop::Face(-1), {{lid, 0}, {lid - 2, bumper}, {-1, bumper}}, 0.8f);
  if (design.back == CarDesign::Back::Boot) {
    // Finds how far out the lid's line lies at the top of the tail, so that the line along the
    // boot meets it.
    const float lidX = shop.OnFace(-1, {lid, 1}).position.x;
    shop.Score(Workshop::Top(), {{lidX + 0.04f, design.cabinEnd + 0.1f}, {lidX, -nose}}, ShutLine);
  }
}

}  // namespace

void CutArches(Workshop& shop) {
  // A loop of its own, so that all the arches are shaped while the skin is still whole; the
  // openings are cut in the next one.
  for (float axle : shop.design.axles) BuildArch(shop, axle);
  for (float axle : shop.design.axles) {
    shop.tub.skin.Take(Workshop::Side().Inside(ArchOutline(shop, axle, shop.coachwork.ArchRadius())));
  }
  shop.body.Add(shop.tub.skin);
  BuildFloor(shop);
  BuildAxles(shop);
}

std::vector<float> DoorEdges(const Workshop& shop) {
  const CarDesign& design = shop.design;
  const float front =
      std::min(design.cowl - 0.1f - 0.12f * design.softness, design.axles[0] - shop.coachwork.ArchRadius() - 0.12f);
  const bool bed = design.back == CarDesign::Back::Bed;
  // Except on a pickup, the doors span at most 2.1 in all.
  const float rear = bed ? design.cabinEnd + 0.14f : std::max(design.axles[1] + 0.14f, front - 2.1f);
  // Edges go from front to rear, so z falls: a front of 0.78 and a rear of -1.16 put the middle
  // line near -0.27.
  if (design.doors == 4) return {front, Lerp(front, rear, 0.54f), rear};
  return {front, std::max(front - 1.28f, bed ? rear : design.axles[1] + shop.coachwork.ArchRadius() + 0.16f)};
}

void BuildBed(Workshop& shop) {
  const CarDesign& design = shop.design;
  if (design.back != CarDesign::Back::Bed) return;
  // The opening starts beyond the centre line, at x = -1, so no strip of the lid is left standing
  // along it.
  const Vec2 min{-1, 0.1f - shop.HalfLength()}, max{shop.HalfWidth() - 0.14f - design.haunch, design.cabinEnd - 0.1f};
  const float floor = design.wheel.Radius() + shop.coachwork.ArchRadius() + 0.01f;
  const Region opening = Workshop::Top().Inside(Rectangle(min, max));
  // The walls hang from the piece just taken out and end 0.03 below the bed's floor, which hides
  // the joint: a deck at 1.1 and a floor at 0.86 give -0.27.
  shop.body.Add(shop.body.Take(opening)
                    .Walls(opening, 0, floor - design.deck - 0.03f, Axis::Up)
                    .Dressed({Finish::Paint, Color::Hex(0xA8A8A8)}));
  shop.solid.Quad({0, floor, max.y}, {max.x, floor, max.y}, {max.x, floor, min.y}, {0, floor, min.y});
  shop.Fit(Looks::Plastic);
  if (!shop.IsNear()) return;

  for (float x = 0.09f; x < max.x - 0.05f; x += 0.18f)
    shop.solid.Box({x, floor, (min.y + max.y) / 2}, {0.07f, 0.03f, max.y - min.y});
  shop.Fit({Finish::Matte, Color::Hex(0x3C3E44)});
  // A dark line for the gap between cab and bed; its heights of 0 to 2 are meant to overshoot the
  // side.
  shop.Apply(View{Z, Y, X > 0}.Along({design.cabinEnd - 0.03f, 0}, {design.cabinEnd - 0.03f, 2}, 0.035f), Looks::Void,
             0.003f);
}

void ScorePanels(Workshop& shop) {
  if (!shop.IsNear()) return;
  ScoreDoors(shop);
  ScoreLids(shop);
}

}  // namespace tavix::content
