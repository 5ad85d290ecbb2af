// The glasshouse with its windows and pillars, the mirrors, and what is seen through the glass.
#include "content/cars/body/workshop.h"

namespace tavix::content {
namespace {

using namespace measures;

constexpr Look Lining{Finish::Matte, Color::Hex(0x1C1D20)};
constexpr Look Upholstery{Finish::Matte, Color::Hex(0x55504C)};
constexpr Look FarGlass{Finish::Gloss, Color::Hex(0x10161C)};
constexpr float Seal = 0.016f;
constexpr float WindowSill = 0.035f;

// Across is the distance round the cabin from the front's middle; up runs from the foot through
// Eave to the roof.
const View Chart{ChartX, ChartY};

// Starts at -1, well past the middle at 0, so that the seal leaves no edge where the two halves
// meet.
Outline Windscreen(const Glasshouse& house) {
  return Rectangle({-1, 0.045f}, {Lerp(house.screenEnd, house.sideStart, 0.1f), Glasshouse::Eave + 0.025f});
}

// Runs 1 past `end`, the middle of the rear, to keep the seal off the centre line. A bed's window
// starts 0.08 further on.
Outline RearWindow(const Workshop& shop) {
  const Glasshouse& house = shop.house;
  const bool boot = shop.design.back == CarDesign::Back::Boot;
  const float edge = house.rearStart + (shop.design.back == CarDesign::Back::Bed ? 0.08f : 0);
  return Rectangle({edge, boot ? 0.06f : 0.075f}, {house.end + 1, Glasshouse::Eave + (boot ? 0.015f : -0.015f)});
}

/// With "kink" among the extras, the sill sweeps up into the rear pillar.
Outline SideWindows(const Workshop& shop) {
  const float front = shop.house.sideStart + 0.01f, rear = shop.house.sideEnd - shop.design.rearPillar;
  const float top = Glasshouse::Eave + 0.002f;
  if (shop.design.Has("kink"))
    return {{front, WindowSill}, {rear - 0.2f, WindowSill}, {rear, 0.16f}, {rear, top}, {front, top}};
  return Rectangle({front, WindowSill}, {rear, top});
}

// Moves a window out of `cabin` and returns its pane. Near, the grown outline is taken first and
// the pane out of that, so the ring left over becomes the frame and goes back. Far, the pane
// includes the seal and `frame` goes unused.
Shell CutWindow(Workshop& shop, Shell& cabin, const Outline& shape, Look frame) {
  if (!shop.IsNear()) return cabin.Take(Chart.Inside(shape, Seal));
  const Outline outline = Rounded(shape, Lerp(0.04f, 0.07f, shop.design.softness), 2);
  Shell surround = cabin.Take(Chart.Inside(outline, Seal));
  Shell pane = surround.Take(Chart.Inside(outline));
  cabin.Add(std::move(surround).Dressed(frame));
  return pane;
}

// Takes strips out of the side glass and gives them to the cabin as pillars, one per door edge
// after the first. A bed has none at the last edge; a boot has a slim one there.
void CutPillars(Workshop& shop, Shell& cabin, Shell& sideGlass) {
  const CarDesign& design = shop.design;
  const std::vector<float> edges = DoorEdges(shop);
  const bool painted = design.Has("frames");
  for (std::size_t i = 1; i < edges.size(); ++i) {
    const bool last = i + 1 == edges.size();
    if (last && design.back == CarDesign::Back::Bed) continue;
    const bool slim = last && design.back == CarDesign::Back::Boot;
    const float width = slim ? 0.035f : last ? 0.13f : 0.1f, z = edges[i] + (slim && design.doors == 4 ? 0.1f : -0.02f);
    // The strip leans back as it rises: softness 0.5 without frames gives 0.08, so its axis goes
    // from z + 0.024 below the belt to z - 0.08 at the roof.
    const float lean = painted ? 0.02f : 0.16f * design.softness;
    const Region pillar =
        Workshop::Side().Along({z + lean * 0.3f, design.belt - 0.2f}, {z - lean, design.height}, width);
    cabin.Add(sideGlass.Take(pillar).Dressed(painted && !slim ? Looks::Paint : Looks::Piano));
  }
}

void DressRoof(Workshop& shop, Shell& cabin) {
  const CarDesign& design = shop.design;
  const Region roof = ChartY > Glasshouse::Eave + 0.04f;
  if (design.Has("blackpillars")) cabin.Add(cabin.Take(ChartY < Glasshouse::Eave + 0.04f).Dressed(Looks::Piano));
  if (design.Has("blackroof")) cabin.Add(cabin.Take(roof).Dressed(Looks::Piano));
  if (design.Has("whiteroof")) cabin.Add(cabin.Take(roof).Dressed({Finish::Gloss, Color::Hex(0xECEAE4)}));
  if (design.Has("sunroof") && shop.IsNear()) {
    const Outline hatch = Rounded(Rectangle({-1, design.roofFront - 0.78f}, {0.4f, design.roofFront - 0.3f}), 0.05f, 2);
    // Copied from the uncut skin and lifted 4 mm, so the roof below stays whole. The `roof` limit
    // keeps the view from above off the walls.
    cabin.Add(shop.house.skin.Copy(View{X, Z, roof}.Inside(hatch)).Dressed(Looks::Piano).Lifted(0.004f));
  }
}

void FitMirrors(Workshop& shop) {
  const CarDesign& design = shop.design;
  const Vec3 foot = shop.OnCabin({shop.house.sideStart + 0.1f, 0.04f}).position;
  const Vec2 half = design.height > 1.65f ? Vec2(0.1f, 0.085f) : Vec2(0.1f, 0.056f);
  const Vec3 center = foot + Vec3(0.035f + half.x, 0.015f + half.y, -0.08f);
  shop.solid.Cylinder(foot - Vec3(0.02f, 0, 0), center + Vec3(0, -half.y * 0.7f, 0.03f), 0.022f, 4);
  shop.Fit(Looks::Rubber);

  const Outline housing =
      Rounded({{-1, -0.9f}, {0.85f, -0.9f}, {1.05f, 1}, {-1, 0.7f}}, 0.35f + 0.4f * design.softness, 1);
  const auto section = [&](float scale, float z) {
    Path ring;
    for (Vec2 point : housing) ring.push_back(center + Vec3(point * half * scale, z - point.x * 0.025f * scale));
    return ring;
  };
  shop.solid.Loft({section(1, 0), section(0.96f, 0.045f), section(0.62f, 0.085f), section(0, 0.095f)}, {.crease = 80});
  const bool vintage = design.Has("frames") && design.Has("brightwork");
  shop.Fit(design.Has("cladding") ? Looks::Plastic : vintage ? Looks::Chrome : Looks::Paint);
  const Path glass = section(1, 0);
  shop.solid.Polygon({glass.rbegin(), glass.rend()});
  shop.Fit({Finish::Gloss, Color::Hex(0x56606C)});
}

void FitWipers(Workshop& shop) {
  const float length = shop.house.screenEnd * 0.8f;
  // The skin covers the right half alone, so a point left of the middle is looked up at its mirror
  // image and x is flipped back.
  const auto on = [&](float across, float up) {
    const SurfacePoint point = shop.OnCabin({std::abs(across), up});
    return (point.position + point.normal * 0.015f) * Vec3(Sign(across), 1, 1);
  };
  for (float pivot : {-length, 0.05f}) {
    shop.solid.Tube({on(pivot, 0.035f), on(pivot + length * 0.45f, 0.062f), on(pivot + length, 0.075f)}, 0.008f, 3);
  }
  // Both halves are drawn already; mirroring would double the blades.
  shop.Fit(Looks::Void, Sides::Right);
}

void FitHighBrakeLamp(Workshop& shop) {
  const float up = Glasshouse::Eave - 0.012f, end = shop.house.end;
  const Shell lens = shop.house.skin.Copy(Chart.Inside(Rectangle({end - 0.16f, up}, {end + 1, up + 0.02f})));
  shop.fittings.Add(Shell(lens).Lifted(0.005f).Dressed({Finish::Gloss, Color::Hex(0x8C0C14)}));
  shop.Glow(Lamp::HighBrake).Add(Shell(lens).Lifted(0.007f));
}

void Furnish(Workshop& shop) {
  const CarDesign& design = shop.design;
  // Opens the tub under the cabin, 3 cm inside its footprint; the deck below closes the hole lower
  // down.
  const Region inside = Workshop::Top().Inside(shop.house.footprint, -0.03f);
  shop.body.Take(inside);
  const float floor = design.belt - 0.03f;
  Path deck;
  for (Vec2 point : shop.house.footprint) {
    if (point.x >= 0)
      deck.emplace_back(point.x * 0.95f, std::min(floor, shop.coachwork.TopHeight(point.x, point.y) - 0.03f),
                        point.y * 0.985f);
  }
  shop.solid.Polygon(deck);
  shop.interior.Add(*shop.solid.Build(), Lining);

  // The furniture is drawn on the right half, hence the eye's flipped x; the steering wheel then
  // goes to the left side only.
  const Vec3 eye = shop.model.driverEye * Vec3(-1, 1, 1);
  for (float z : {eye.z - 0.2f, eye.z - 1.05f}) {
    // Only the rear row can be dropped. With the eye at 0.1 it sits at -0.95: a roof ending at
    // -0.6 drops it, one ending at -0.9 keeps it.
    if (z < design.roofRear - 0.1f && z < eye.z - 0.5f) break;
    const float top = std::min(eye.y + 0.03f, shop.coachwork.RoofHeight(eye.x, z) - 0.16f);
    shop.solid.BevelledBox({eye.x, top - 0.36f, z + 0.03f}, {0.46f, 0.4f, 0.14f}, 0.05f);
    shop.solid.Box({eye.x, top - 0.07f, z}, {0.2f, 0.14f, 0.08f});
  }
  shop.interior.Add(*shop.solid.Build(), Upholstery);
  Path rim;
  for (Vec2 turn : Arc({}, 0.17f, 0, 180, 5))
    rim.emplace_back(eye.x + turn.x, floor - 0.02f + turn.y, eye.z + 0.5f + turn.y * 0.35f);
  shop.solid.Tube(rim, 0.018f, 4);
  shop.interior.Add(*shop.solid.Build(), Lining, Sides::Left);

  // A coarse second skin serves as the inner trim: windows cut out, moved 3 cm inwards and flipped
  // to face the seats.
  Shell lining = Coachwork(design, Detail::Far).ShapeGlasshouse().skin;
  for (const Outline& window : {Windscreen(shop.house), SideWindows(shop), RearWindow(shop)})
    lining.Take(Chart.Inside(window, Seal));
  shop.interior.Add(std::move(lining).Lifted(-0.03f).Flipped().Dressed(Lining));
}

void PlaceSigns(Workshop& shop) {
  const CarDesign& design = shop.design;
  shop.model.windscreenText = SignAt(shop.OnCabin({0.01f, 0.34f}), {0.95f, 0.16f}, 0.008f);
  shop.model.rearWindowText = SignAt(shop.OnCabin({shop.house.end - 0.01f, 0.29f}), {0.9f, 0.16f}, 0.008f);
  // At least 0.35 ahead of the roof's rear: roofFront 0.4 and roofRear -0.2 give 0.15, not 0.
  shop.model.driverEye = {-0.2f * design.width, Lerp(design.belt, design.height, 0.55f),
                          std::max(design.roofFront - 0.4f, design.roofRear + 0.35f)};
  shop.model.hoodCamera = shop.OnTop(0, design.cowl + 0.05f) + Vec3(0, 0.25f, 0);
}

}  // namespace

void BuildCabin(Workshop& shop) {
  // First, because Furnish reads the driver's eye that this sets.
  PlaceSigns(shop);
  // A copy; the roof hatch and the brake lamp still need the whole skin.
  Shell cabin = shop.house.skin;
  Shell panes =
      CutWindow(shop, cabin, SideWindows(shop), shop.design.Has("brightwork") ? Looks::Chrome : Looks::Rubber);
  DressRoof(shop, cabin);
  // After the roof, so that its extras do not take in the pillars, and before the other panes
  // join, since a strip seen from the side could cut those too.
  CutPillars(shop, cabin, panes);
  panes.Add(CutWindow(shop, cabin, Windscreen(shop.house), Looks::Rubber));
  panes.Add(CutWindow(shop, cabin, RearWindow(shop), Looks::Rubber));
  if (shop.IsNear()) {
    Furnish(shop);
    FitMirrors(shop);
    FitWipers(shop);
    FitHighBrakeLamp(shop);
    shop.glass.Add(std::move(panes).Dressed({Finish::Gloss, Colors::White}));
  } else {
    // No interior is built for the far model, so its panes are dark parts of the body instead of
    // glass.
    cabin.Add(std::move(panes).Dressed(FarGlass));
  }
  shop.fittings.Add(std::move(cabin));
}

}  // namespace tavix::content
