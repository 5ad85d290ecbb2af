/*
 * Turns a car's design into meshes and mounting places, once in full and once as a single light
 * mesh for the distance. Both ways fill a Workshop through the same steps and then mesh its
 * shells. The full model cuts the bumpers out of the body before the loose parts are joined to it,
 * so that they can come off; the far model leaves them on. ModelOf() and FarModelOf() keep the
 * results by car name for the rest of the run.
 */
#include "content/cars/car_model.h"

#include <map>

#include "content/cars/body/workshop.h"
#include "content/cars/liveries.h"

namespace tavix::content {
namespace {

using namespace measures;

constexpr float HullClearance = 0.24f;  ///< At the least, so that a lowered car still rides on its wheels.

// The steps share nothing but the workshop: each works on what the ones before it left there, so
// their order matters.
void Assemble(Workshop& shop) {
  for (auto step : {CutArches, BuildCabin, BuildBed, ScorePanels, ApplyDetails, FitExtras}) step(shop);
}

// Must come after DetachBumper(), which splits the arch lips by height and takes bumper faces from
// the body alone. Once joined, fittings in the bumper's region would be taken along with it.
void JoinBody(Workshop& shop) {
  shop.body.Add(std::move(shop.archLips));
  shop.body.Add(std::move(shop.fittings));
}

bool IsPaint(Finish finish) { return finish == Finish::Paint; }

/// Paint darkens where it nears or faces the road, which brings out a body's shape in any light.
ShellMesher PaintMesher(const CarDesign& design) {
  // The mesher keeps a reference to the design, which must outlive it. A corner at sill height
  // that faces straight down keeps 0.72 * 0.66, about 0.48, of its colour; one above 85% of the
  // belt line that faces up keeps all of it.
  return ShellMesher([&design](Vertex& corner, Vec3 faceNormal) {
    const float height = Lerp(0.72f, 1, InverseLerp(design.sill, design.belt * 0.85f, corner.position.y));
    const float facing = Lerp(0.66f, 1, SmoothStep(-0.35f, 0.25f, corner.normal.y));
    corner.color = corner.color.ToColor().Scaled(height * facing);
    corner.uv = PaintUv(design, corner.position, faceNormal);
  });
}

// An empty shell gives null instead of a mesh without faces, which is how the beacon glows come to
// be null on a car with no light bar.
MeshPtr PlainMesh(const Shell& shell) { return shell.faces.empty() ? nullptr : ShellMesher().Section(shell).Build(); }

MeshPtr TrimMesh(const Shell& shell) {
  ShellMesher mesher;
  // Materials are matched to sections by position, so this order must stay that of
  // TrimMaterials().
  for (Finish section : {Finish::Matte, Finish::Gloss, Finish::Chrome, Finish::Lamp}) {
    mesher.Section(shell, [&](Finish finish) { return finish == section; });
  }
  return mesher.Build();
}

CarModel::Panels PanelsOf(const CarDesign& design, const Shell& shell) {
  return {PaintMesher(design).Section(shell, IsPaint).Build(), TrimMesh(shell)};
}

/// The crash beam, and the dark of the engine bay or the boot behind it.
Shell BareEnd(Workshop& shop, float facing, float bumperLine) {
  const CarDesign& design = shop.design;
  const float axle = facing > 0 ? design.axles.front() : design.axles.back();
  // `facing` is 1 at the front and -1 at the rear, so one sum serves both ends. With the rear axle
  // at -1.3 and an arch radius of 0.4, the dark box starts at -1.7; with the tip at -2.1 it ends
  // at -1.96.
  const float inner = axle + facing * shop.coachwork.ArchRadius(),
              tip = shop.OnFace(facing, {50, bumperLine}).position.z;
  const float top = shop.OnFace(facing, {50, bumperLine}).position.y + 0.04f,
              floor = shop.coachwork.FloorHeight(tip) + 0.02f;
  const float outer = tip - facing * 0.14f, middle = (top + floor) / 2;
  Shell bare;
  shop.solid.Box({0, middle, (inner + outer) / 2}, {design.width * 0.78f, top - floor, std::abs(outer - inner)});
  // The box already spans the car's full width, so it is kept to one side; faces left on both
  // sides would be drawn a second time, mirrored.
  bare.Add(*shop.solid.Build(), Looks::Void, Sides::Right);
  shop.solid.BevelledBox({0, middle + 0.04f, outer + facing * 0.07f}, {design.width * 0.72f, 0.09f, 0.14f}, 0.02f);
  bare.Add(*shop.solid.Build(), Looks::Plastic, Sides::Right);
  if (facing > 0) {
    // Bars 0.018 high at steps of 0.03 leave gaps of 0.012 through which the dark box shows. They
    // stop below the beam.
    for (float y = floor + 0.015f; y < middle - 0.02f; y += 0.03f) shop.solid.Box({0, y, outer}, {0.8f, 0.018f, 0.08f});
    bare.Add(*shop.solid.Build(), Looks::Silver, Sides::Right);
  }
  return bare;
}

// Moves one end's bumper out of the workshop's body and returns it with the end that shows behind
// it. What it takes is gone from the body, so the body's own panels must be meshed afterwards.
CarModel::Bumper DetachBumper(Workshop& shop, float facing) {
  const float line = (facing > 0 ? shop.tub.front : shop.tub.rear).bumperLine;
  const float axle = facing > 0 ? shop.design.axles.front() : shop.design.axles.back();
  // Multiplying both sides by `facing` makes this "beyond the axle, towards this end". At the
  // rear, z = -2 with the axle at -1.3 gives 2 > 1.3. On a car with three axles the rearmost
  // counts.
  const Region overhang = Z * facing > axle * facing;
  Shell bumper = shop.body.Take((ChartY > line) & overhang);
  // The seam is the bumper's highest point close to the wheel arch. The arch lip is cut there: the
  // part below leaves with the bumper and the rest stays on the body.
  const float seam = bumper.Copy(Z * facing < axle * facing + shop.coachwork.ArchRadius() + 0.1f).Extent().max.y;
  bumper.Add(shop.archLips.Take((Y < seam) & overhang));
  return {PanelsOf(shop.design, bumper), TrimMesh(BareEnd(shop, facing, line))};
}

CarModel::Glows GlowsOf(Workshop& shop) {
  const auto indicator = [&](Sides side) {
    Shell lamps = shop.Glow(Lamp::Indicator);
    // The lamp shapes cover both sides, so each indicator gets a copy limited to its own side and
    // can blink alone.
    for (Shell::Face& face : lamps.faces) face.sides = side;
    return PlainMesh(lamps);
  };
  // The brake glow repeats the tail lamps in a brighter red and adds the high lamp, so braking
  // lights both.
  Shell brake = shop.Glow(Lamp::Tail);
  brake.Add(shop.Glow(Lamp::HighBrake));
  return {.head = PlainMesh(shop.Glow(Lamp::Head)),
          .tail = PlainMesh(Shell(shop.Glow(Lamp::Tail)).Dressed({Finish::Lamp, Color::Hex(0x600806)})),
          .brake = PlainMesh(std::move(brake).Dressed({Finish::Lamp, Color::Hex(0xFF2418)})),
          .reverse = PlainMesh(shop.Glow(Lamp::Reverse)),
          .leftIndicator = indicator(Sides::Left),
          .rightIndicator = indicator(Sides::Right),
          .redBeacon = PlainMesh(shop.Glow(Lamp::RedBeacon)),
          .blueBeacon = PlainMesh(shop.Glow(Lamp::BlueBeacon))};
}

std::vector<Vec3> HullOf(const Workshop& shop) {
  const CarDesign& design = shop.design;
  const float side = shop.HalfWidth(), end = shop.HalfLength(), roof = side - design.tumblehome - 0.15f;
  // The floor never drops below the clearance: a sill at 0.18 still gives 0.24. Softer bodies have
  // their corners drawn further in, by 0.15 + 0.3 * 0.5 = 0.3 for a softness of 0.5.
  const float floor = std::max(design.sill, HullClearance), corner = end - 0.15f - 0.3f * design.softness;
  const Vec3 rightHalf[] = {
      {side, floor, design.axles.front()},
      {side, floor, design.axles.back()},
      {side * 0.7f, floor + 0.1f, end},
      {side * 0.7f, floor + 0.12f, -end},
      {side, floor + 0.1f, corner},
      {side, floor + 0.12f, -corner},
      {side * 0.7f, design.nose - 0.1f, end},
      {side * 0.7f, design.deck - 0.05f, -end},
      {side, design.nose, corner},
      {side, design.deck - 0.05f, -corner},
      {roof, design.height, design.roofFront - 0.1f},
      {roof, design.height, design.roofRear + 0.1f},
  };
  std::vector<Vec3> hull;
  // Each point goes in with its mirror image across x = 0, so the 12 points make 24 corners.
  for (Vec3 point : rightHalf) hull.insert(hull.end(), {point, point * Vec3(-1, 1, 1)});
  return hull;
}

CarModel MakeModel(const CarDesign& design) {
  Workshop shop(design, Detail::Near);
  Assemble(shop);
  CarModel& model = shop.model;
  // Both bumpers come off before JoinBody(), and the body is meshed only after that, so no face
  // lands in both.
  model.frontBumper = DetachBumper(shop, 1);
  model.rearBumper = DetachBumper(shop, -1);
  JoinBody(shop);
  model.body = PanelsOf(design, shop.body);
  model.glass = PlainMesh(shop.glass);
  model.interior = TrimMesh(shop.interior);
  model.glows = GlowsOf(shop);
  model.hull = HullOf(shop);
  model.bounds = {{-shop.HalfWidth(), design.sill, -shop.HalfLength()},
                  {shop.HalfWidth(), design.height, shop.HalfLength()}};
  // `model` refers to a member of the workshop, so a plain return would copy it. The move is fine
  // because the workshop ends here.
  return std::move(model);
}

Shell FarWheels(Workshop& shop, Color rimColor) {
  const WheelSize& size = shop.design.wheel;
  const float half = size.Width() / 2, rim = size.RimDiameter() / 2;
  Shell wheels;
  for (const CarModel::Wheel& wheel : shop.model.wheels) {
    // Only the right wheels are modelled. The shell shows its faces on both sides unless told
    // otherwise, so the left ones come from mirroring.
    if (wheel.center.x < 0) continue;
    const auto turn = [&](const Outline& profile, Look look) {
      {
        // Turns the lathe's upright axis to +x, which puts the profile's +half end on the outside
        // of the wheel. The inner block ends the placement before the mesh is built.
        const auto placement = shop.solid.Place(wheel.center, Euler(0, 0, -90));
        shop.solid.Lathe(profile, 10, 60);
      }
      wheels.Add(*shop.solid.Build(), look);
    };
    turn({{size.Radius(), -half}, {size.Radius(), half}, {rim, half}}, Looks::Rubber);
    // The rim is a shallow dish, 0.02 deeper at the hub than at its edge. No inner face is made,
    // as neither profile closes the wheel on that side.
    turn({{rim, half}, {0, half - 0.02f}}, {Finish::Matte, rimColor.Scaled(0.7f)});
  }
  return wheels;
}

MeshPtr MakeFarModel(const CarSpec& car) {
  Workshop shop(car.design, Detail::Far);
  Assemble(shop);
  JoinBody(shop);
  for (Shell::Face& face : shop.body.faces) {
    // The far model has no chrome material: all unpainted bodywork shares one, so brightwork has
    // to carry its shine as a colour.
    if (face.look.finish == Finish::Chrome) face.look = Looks::Silver;
  }
  // The three sections must stay in the order of FarMaterials(). One mesher makes them all, so
  // trim and wheels darken towards the road as the paint does.
  return PaintMesher(car.design)
      .Section(shop.body, IsPaint)
      .Section(shop.body, std::not_fn(IsPaint))
      .Section(FarWheels(shop, car.rimColor))
      .Build();
}

}  // namespace

const CarModel& ModelOf(const CarSpec& car) {
  static std::map<std::string, CarModel> models;
  const auto known = models.find(car.name);
  // The model is built before the map makes its entry, so a build that throws leaves no empty
  // model behind. Map entries don't move, so references handed out stay good as more cars are
  // added.
  return known != models.end() ? known->second : models[car.name] = MakeModel(car.design);
}

MeshPtr FarModelOf(const CarSpec& car) {
  static std::map<std::string, MeshPtr> models;
  // The lookup leaves a null entry for a new car, which the next line fills. Keying by car and not
  // by design matters here, since the rim colour is baked into the mesh.
  MeshPtr& model = models[car.name];
  if (!model) model = MakeFarModel(car);
  return model;
}

}  // namespace tavix::content
