// Bolt-on parts, chosen by the words in a design's extras. Each builds its right half.
#include "content/cars/body/workshop.h"

namespace tavix::content {
namespace {

using namespace measures;

// Adds the parts that a design's words ask for: first the exhaust, then whatever matches in the
// table at the end. A part gathers shapes in the shared solid builder and Fit gives them one look,
// so a part of two looks is built and fitted in turns. Whole shapes that span the centre line are
// fitted with Sides::Right, while halves that end on it are mirrored. The spare wheel is placed
// from the rear plate, which has to be set before.
float RoofEdge(const Workshop& shop) { return shop.HalfWidth() - shop.design.tumblehome - 0.2f - shop.design.haunch; }

void Exhausts(Workshop& shop, std::initializer_list<float> places, float radius, Sides sides) {
  for (float across : places) {
    const Vec3 skirt = shop.OnFace(-1, {across, 54}).position;
    const Vec3 mouth{skirt.x, skirt.y - 0.015f, skirt.z - 0.05f};
    // Recorded ahead of the check for the near model, so the far one knows its mouths too, though
    // no pipes are built for it.
    shop.model.exhausts.push_back(mouth);
    if (sides == Sides::Both) shop.model.exhausts.push_back(mouth * Vec3(-1, 1, 1));
    if (!shop.IsNear()) continue;
    const auto pipe = [&](const Outline& profile, Look look) {
      {
        // Turned like this, the profile's second number runs out behind the car: the pipe starts
        // 0.2 inside and ends at the mouth. The braces end the placement before Fit is called.
        const auto placement = shop.solid.Place(mouth, Euler(-90, 0, 0));
        shop.solid.Lathe(profile, 8, 60);
      }
      shop.Fit(look, sides);
    };
    pipe({{radius, -0.2f}, {radius, 0}, {radius * 0.78f, 0}}, Looks::Chrome);
    pipe({{radius * 0.78f, 0}, {0, -0.01f}}, Looks::Void);
  }
}

/// A blade across the car whose ends sweep forward by `sweep`. `edge` is the middle of its trailing edge.
void Blade(Workshop& shop, Vec3 edge, float halfSpan, float chord, float rise, float sweep, float droop) {
  std::vector<Path> sections;
  // Sweep and droop grow with the square of the share: a sweep of 0.1 moves the section at 0.6
  // forward by 0.036 and the tips by the full 0.1.
  for (float share : {-1.f, -0.6f, 0.f, 0.6f, 1.f}) {
    const Vec3 at = edge + Vec3(share * halfSpan, -droop * share * share, sweep * share * share);
    // Runs from the trailing edge over the top to the front edge and back underneath. A positive
    // rise puts the front edge lower than the trailing one.
    sections.push_back({at, at + Vec3(0, 0.012f, 0), at + Vec3(0, 0.016f - rise * 0.7f, chord * 0.5f),
                        at + Vec3(0, -rise, chord), at + Vec3(0, -0.022f - rise, chord * 0.45f)});
  }
  shop.solid.Loft(sections, {.capped = true, .crease = 55});
}

void Ducktail(Workshop& shop) {
  // Sampled near the middle and at 62 of the chart's 90, so that the blade's span, sweep and droop
  // follow the curve of the tail.
  const Vec3 edge = shop.OnFace(-1, {0.1f, 1}).position, corner = shop.OnFace(-1, {62, 1}).position;
  Blade(shop, edge + Vec3(0, 0.04f, -0.045f), corner.x, 0.22f, 0.045f, corner.z - edge.z, edge.y - corner.y + 0.01f);
  shop.Fit(shop.design.Has("blackroof") ? Looks::Piano : Looks::Paint, Sides::Right);
}

void Wing(Workshop& shop, float height, Look look) {
  const float halfSpan = shop.HalfWidth() - 0.17f, z = 0.08f - shop.HalfLength(), post = halfSpan * 0.62f;
  const float top = shop.OnTop(post, z + 0.2f).y + height;
  Blade(shop, {0, top + 0.04f, z}, halfSpan, 0.27f, 0.04f, 0.04f, 0);
  shop.Fit(look, Sides::Right);
  const auto plate = [&](float x, const Outline& side) {
    // After the quarter turn about z, an outline's first number runs up from `top` and its second
    // forward from `z`. The post's -height - 0.03 therefore sinks its foot 0.03 below the surface
    // that `top` was measured from.
    const auto placement = shop.solid.Place({x, top, z}, Euler(0, 0, 90));
    shop.solid.Extrude(side, -0.009f, 0.009f);
  };
  plate(post, {{0, 0.08f}, {0, 0.2f}, {-height - 0.03f, 0.32f}, {-height - 0.03f, 0.16f}});
  plate(halfSpan, {{0.08f, 0}, {0.03f, 0.32f}, {-0.04f, 0.32f}, {-0.05f, 0.06f}});
  // Just the right-hand plates were built, so unlike the blade they are mirrored.
  shop.Fit(look);
}

void RoofSpoiler(Workshop& shop) {
  const CarDesign& design = shop.design;
  // The negative rise lifts the front edge to 0.003 below the roof's rear height (-0.025 + 0.022),
  // and the chord carries it 0.17 ahead of the roof's rear end.
  Blade(shop, shop.OnRoof(0, design.roofRear) + Vec3(0, -0.025f, -0.15f), RoofEdge(shop) + 0.04f, 0.32f, -0.022f, 0.05f,
        0.03f);
  shop.Fit(design.Has("blackroof") ? Looks::Piano : Looks::Paint, Sides::Right);
}

void RoofRails(Workshop& shop) {
  const float x = RoofEdge(shop), front = shop.design.roofFront - 0.35f, rear = shop.design.roofRear + 0.2f;
  const auto at = [&](float z, float lift) { return shop.OnRoof(x, z) + Vec3(0, lift, 0); };
  shop.solid.Tube({at(front, -0.02f), at(front - 0.12f, 0.045f), at((front + rear) / 2, 0.045f),
                   at(rear + 0.12f, 0.045f), at(rear, -0.02f)},
                  0.02f, 5);
  shop.Fit(shop.design.Has("brightwork") ? Looks::Silver : Looks::Rubber);
}

void RoofRack(Workshop& shop) {
  const float x = RoofEdge(shop) + 0.04f, front = shop.design.roofFront - 0.3f, rear = shop.design.roofRear + 0.15f;
  // Taken from the car's height and not from the roof's curve, so the deck stays level from front
  // to rear.
  const float deck = shop.design.height + 0.05f, rail = deck + 0.11f;
  shop.solid.Tube({{0, rail, front - 0.05f},
                   {x - 0.06f, rail, front - 0.05f},
                   {x, rail, front - 0.12f},
                   {x, rail, rear + 0.06f},
                   {x - 0.06f, rail, rear},
                   {0, rail, rear}},
                  0.016f, 4);
  shop.solid.Cylinder({x, deck, front}, {x, deck, rear}, 0.016f, 4);
  for (float share : {0.05f, 0.35f, 0.65f, 0.95f}) {
    const float z = Lerp(front, rear, share);
    shop.solid.Tube({{0, deck, z}, {x, deck, z}}, 0.016f, 4);
    // The foot lies 0.09 below the car's height, to reach a roof that is lower toward its edge.
    shop.solid.Tube({{x, deck - 0.14f, z}, {x, rail, z}}, 0.014f, 4);
  }
  shop.Fit(Looks::Rubber);
}

void Spotlight(Workshop& shop, Vec3 lens, float radius) {
  shop.solid.Cone(lens - Vec3(0, 0, 0.08f), lens, radius * 0.6f, radius, 8);
  shop.Fit(Looks::Rubber);
  Path disc;
  for (Vec2 turn : Ellipse({}, Vec2(radius * 0.82f), 8)) disc.push_back(lens + Vec3(turn, 0.003f));
  shop.solid.Polygon(disc);
  shop.Fit({Finish::Lamp, Color::Hex(0xF0E8C8)});
}

void RoofLamps(Workshop& shop) {
  for (float x : {0.14f, 0.42f})
    Spotlight(shop, shop.OnRoof(x, shop.design.roofFront - 0.14f) + Vec3(0, 0.07f, 0), 0.075f);
}

void SpareWheel(Workshop& shop) {
  const float radius = shop.design.wheel.Radius() * 0.86f;
  // Puts the tyre's lowest point one plate height above the plate's middle, which leaves half a
  // plate height clear: 0.0575 for a plate 0.115 high.
  const float abovePlate = shop.model.rearPlate.position.y + shop.model.rearPlate.size.y + radius;
  const Vec3 hub{0.12f, abovePlate, 0.03f - shop.HalfLength()};
  const auto turn = [&](const Outline& profile, Look look) {
    {
      const auto placement = shop.solid.Place(hub, Euler(-90, 0, 0));
      shop.solid.Lathe(profile, shop.IsNear() ? 18 : 8, 65);
    }
    shop.Fit(look, Sides::Right);
  };
  const bool covered = shop.design.Has("brightwork");
  turn({{radius, 0}, {radius, 0.19f}, {radius * 0.9f, 0.24f}}, Looks::Rubber);
  if (covered) {
    turn({{radius * 0.9f, 0.24f}, {radius * 0.84f, 0.255f}}, Looks::Chrome);
    return turn({{radius * 0.84f, 0.255f}, {radius * 0.6f, 0.28f}, {0, 0.29f}}, Looks::Paint);
  }
  turn({{radius * 0.9f, 0.24f}, {radius * 0.56f, 0.23f}}, Looks::Rubber);
  turn({{radius * 0.56f, 0.23f}, {radius * 0.46f, 0.16f}, {0, 0.21f}}, Looks::Silver);
}

void Snorkel(Workshop& shop) {
  const CarDesign& design = shop.design;
  const auto onPillar = [&](float up) {
    return shop.OnCabin({shop.house.sideStart - 0.02f, up}).position + Vec3(0.05f, 0, 0.02f);
  };
  const Vec3 top = onPillar(Glasshouse::Eave) + Vec3(0, 0.1f, -0.02f);
  shop.solid.Tube({shop.OnSide(design.cowl + 0.35f, design.belt - 0.13f),
                   shop.OnSide(design.cowl - 0.02f, design.belt - 0.1f) + Vec3(0.03f, 0, 0), onPillar(0.06f), top},
                  0.04f, 6);
  shop.solid.BevelledBox(top + Vec3(0, 0.02f, 0.03f), {0.1f, 0.1f, 0.16f}, 0.02f);
  shop.Fit(Looks::Rubber, Sides::Right);
}

void BullBar(Workshop& shop) {
  const float z = shop.HalfLength() + 0.09f, low = shop.design.sill + 0.1f, high = shop.design.nose - 0.04f;
  // The first point lies 0.2 behind the bar, so the foot runs back into the nose; the last is on
  // the centre line, where the mirrored half joins.
  shop.solid.Tube({{0.36f, low - 0.04f, z - 0.2f},
                   {0.36f, low + 0.04f, z},
                   {0.36f, high - 0.07f, z},
                   {0.29f, high, z - 0.01f},
                   {0, high, z - 0.01f}},
                  0.028f, 6);
  shop.solid.Cylinder({0, Lerp(low, high, 0.5f), z}, {0.36f, Lerp(low, high, 0.5f), z}, 0.02f, 6);
  shop.Fit(shop.design.Has("brightwork") ? Looks::Chrome : Looks::Rubber);
}

void SideSteps(Workshop& shop) {
  // Falling z leads to the rear, so front is the larger number. Axles at 1.3 and -1.3 with an arch
  // radius of 0.4 give 0.82 and -0.82, a step 1.64 long between the wheels.
  const float radius = shop.coachwork.ArchRadius() + 0.08f, front = shop.design.axles[0] - radius,
              rear = shop.design.axles[1] + radius;
  shop.solid.BevelledBox({shop.HalfWidth() - 0.05f, shop.design.sill - 0.015f, (front + rear) / 2},
                         {0.2f, 0.05f, front - rear}, 0.018f);
  shop.Fit(shop.design.Has("brightwork") ? Looks::Silver : Looks::Rubber);
}

void MudFlaps(Workshop& shop) {
  for (float axle : {shop.design.axles.front(), shop.design.axles.back()}) {
    // The lower edge comes out at 0.45 of the sill: a sill of 0.2 gives a flap 0.19 long that
    // hangs from 0.28 down to 0.09.
    const float height = shop.design.sill * 0.55f + 0.08f;
    shop.solid.Box(
        {shop.HalfWidth() - 0.12f, shop.design.sill + 0.08f - height / 2, axle - shop.coachwork.ArchRadius() - 0.01f},
        {0.27f, height, 0.015f});
  }
  shop.Fit(Looks::Rubber);
}

void RollBar(Workshop& shop) {
  const CarDesign& design = shop.design;
  const float x = shop.HalfWidth() - 0.13f, z = design.cabinEnd - 0.18f, top = design.height - 0.04f;
  const Vec3 shoulder{x - 0.1f, top - 0.1f, z};
  shop.solid.Tube({{x, design.deck - 0.05f, z}, shoulder, {x - 0.2f, top, z}, {0, top, z}}, 0.035f, 6);
  // Starts from the same shoulder point that the hoop passes through, which keeps the stay joined
  // to it.
  shop.solid.Tube({shoulder, shoulder + Vec3(0, -0.02f, -0.2f), {x, design.deck - 0.03f, z - 0.85f}}, 0.035f, 6);
  shop.Fit(design.Has("brightwork") ? Looks::Chrome : Looks::Rubber);
}

/// The cage of a working pickup: a guard behind the cab and a rail along each side.
void BedRails(Workshop& shop) {
  const CarDesign& design = shop.design;
  const float x = shop.HalfWidth() - 0.1f, front = design.cabinEnd - 0.09f, rear = 0.12f - shop.HalfLength();
  const float rail = design.deck + 0.2f, top = design.height - 0.02f;
  shop.solid.Tube(
      {{x, design.deck - 0.03f, front}, {x - 0.1f, top - 0.05f, front}, {x - 0.16f, top, front}, {0, top, front}},
      0.022f, 4);
  shop.solid.Tube(
      {{x - 0.03f, rail, front}, {x, rail, rear + 0.08f}, {x, rail - 0.06f, rear}, {x, design.deck - 0.03f, rear}},
      0.02f, 4);
  for (float share : {0.33f, 0.66f}) {
    shop.solid.Tube({{x, design.deck - 0.03f, Lerp(front, rear, share)}, {x - 0.01f, rail, Lerp(front, rear, share)}},
                    0.016f, 4);
    // The share serves twice: 0.33 and 0.66 set the posts along the bed, and here the guard's bars
    // at 0.17 and 0.5 of x.
    shop.solid.Tube({{x * (share - 0.16f), design.deck - 0.03f, front}, {x * (share - 0.16f), top, front}}, 0.014f, 4);
  }
  shop.Fit(design.Has("cladding") ? Looks::Rubber : Looks::Paint);
}

void Scoop(Workshop& shop) {
  const float back = shop.design.cowl + 0.15f, mouth = Lerp(back, shop.HalfLength(), 0.5f);
  const auto section = [&](float z, float halfWidth, float height) {
    const Vec3 at = shop.OnTop(0, z);
    return Path{at + Vec3(halfWidth + 0.04f, -0.02f, 0), at + Vec3(halfWidth, height, 0),
                at + Vec3(0, height * 1.1f, 0), at + Vec3(-halfWidth, height, 0),
                at + Vec3(-halfWidth - 0.04f, -0.02f, 0)};
  };
  shop.solid.Loft(
      {section(back, 0.18f, 0), section(Lerp(back, mouth, 0.5f), 0.22f, 0.045f), section(mouth, 0.23f, 0.06f)},
      {.closed = false, .crease = 75});
  shop.Fit(Looks::Paint, Sides::Right);
  // Set 0.015 behind the mouth and slightly smaller than it, so that the painted rim stands out
  // round the dark opening.
  shop.solid.Polygon(section(mouth - 0.015f, 0.226f, 0.056f));
  shop.Fit(Looks::Void, Sides::Right);
}

void Splitter(Workshop& shop) {
  // The chart runs right round the tub, so the test on z is what keeps the strip to the part ahead
  // of the front axle.
  const Region lip = (ChartY > 57) & (Z > shop.design.axles[0]);
  shop.Apply(lip, Looks::Piano, 0.03f);
}

void Louvres(Workshop& shop) {
  const Glasshouse& house = shop.house;
  // Gives four slats, at 0.08, 0.13, 0.18 and 0.23. Each is 0.028 high, which leaves 0.022 of
  // glasshouse showing before the next.
  for (float up = 0.08f; up < 0.24f; up += 0.05f) {
    const Region slat = View{ChartX, ChartY}.Inside(Rectangle({house.rearStart, up}, {house.end + 1, up + 0.028f}));
    Shell piece = house.skin.Copy(slat).Dressed(Looks::Rubber);
    // The walls have to be made first, since the next line moves the piece away.
    shop.fittings.Add(piece.Walls(slat, 0, 0.015f));
    shop.fittings.Add(std::move(piece).Lifted(0.015f));
  }
}

void Fin(Workshop& shop) {
  // The cone's base is sunk 0.015 into the roof here, and its tip ends 0.14 further back, which
  // gives the fin its lean.
  const Vec3 foot = shop.OnRoof(0, shop.design.roofRear + 0.2f);
  shop.solid.Cone(foot + Vec3(0, -0.015f, 0.08f), foot + Vec3(0, 0.06f, -0.06f), 0.032f, 0.006f, 5);
  shop.Fit(Looks::Paint, Sides::Right);
}

void LightBar(Workshop& shop) {
  const Vec3 center = shop.OnRoof(0, Lerp(shop.design.roofFront, shop.design.roofRear, 0.45f)) + Vec3(0, 0.065f, 0);
  const float half = RoofEdge(shop);
  shop.solid.Box(center - Vec3(0, 0.055f, 0), {2 * half, 0.05f, 0.2f});
  shop.solid.Box(center, {0.16f, 0.07f, 0.2f});
  shop.Fit(Looks::Rubber, Sides::Right);
  const auto beacon = [&](Lamp lamp, Sides side, Color color) {
    // With a half of 0.6 the cover is 0.52 wide about 0.34: it runs from 0.08, the side of the
    // middle block, out to 0.6, the end of the bar.
    const Vec3 at = center + Vec3(half / 2 + 0.04f, 0.01f, 0), size{half - 0.08f, 0.085f, 0.22f};
    shop.solid.BevelledBox(at, size, 0.025f);
    shop.Fit({Finish::Gloss, color.Scaled(0.8f)}, side);
    // The same box again, 0.01 larger, so that the glow lies 0.005 outside the coloured cover. It
    // goes straight to the lamp's glow shell and not through Fit.
    shop.solid.BevelledBox(at, size + 0.01f, 0.025f);
    shop.Glow(lamp).Add(*shop.solid.Build(), {Finish::Lamp, color}, side);
  };
  beacon(Lamp::RedBeacon, Sides::Left, Color::Hex(0xFF1820));
  beacon(Lamp::BlueBeacon, Sides::Right, Color::Hex(0x1860FF));
}

struct Extra {
  const char* name;
  void (*fit)(Workshop&);
  bool seenFromAfar = false;
};

constexpr Extra Extras[] = {
    {"ducktail", Ducktail},
    {"wing", [](Workshop& shop) { Wing(shop, 0.12f, Looks::Paint); }, true},
    {"racewing", [](Workshop& shop) { Wing(shop, 0.23f, Looks::Piano); }, true},
    {"visor", RoofSpoiler},
    {"rails", RoofRails},
    {"rack", RoofRack},
    {"rooflamps", RoofLamps},
    {"spare", SpareWheel, true},
    {"snorkel", Snorkel},
    {"bullbar", BullBar},
    {"steps", SideSteps},
    {"flaps", MudFlaps},
    {"rollbar", RollBar},
    {"cage", BedRails},
    {"scoop", Scoop},
    {"splitter", Splitter},
    {"louvres", Louvres},
    {"fin", Fin},
    {"lightbar", LightBar, true},
};

void FitExhausts(Workshop& shop) {
  // The first word found wins, so quadpipes overrides the other two. A design with none of them
  // gets a single pipe on the right.
  if (shop.design.Has("quadpipes")) return Exhausts(shop, {48, 58}, 0.043f, Sides::Both);
  if (shop.design.Has("centrepipes")) return Exhausts(shop, {6}, 0.055f, Sides::Both);
  if (shop.design.Has("twinpipes")) return Exhausts(shop, {55}, 0.045f, Sides::Both);
  Exhausts(shop, {52}, 0.038f, Sides::Right);
}

}  // namespace

void FitExtras(Workshop& shop) {
  FitExhausts(shop);
  for (const Extra& extra : Extras) {
    // The loop runs over the table and not the design's words, so a word that is no part, such as
    // brightwork, is passed over without an error.
    if (shop.design.Has(extra.name) && (shop.IsNear() || extra.seenFromAfar)) extra.fit(shop);
  }
}

}  // namespace tavix::content
