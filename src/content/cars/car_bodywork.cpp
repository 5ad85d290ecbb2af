#include "content/cars/car_bodywork.h"

#include "content/cars/car_looks.h"
#include "content/cars/car_model.h"
#include "content/cars/decal_art.h"
#include "content/cars/liveries.h"
#include "content/kit/kit.h"
#include "content/makers/mesh_builder.h"
#include "game/shell/records/car_save_data.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/builder/color_text.h"
#include "game/vehicle/parts/bumper.h"
#include "game/vehicle/parts/car_light.h"
#include "game/vehicle/parts/decals.h"
#include "game/vehicle/parts/glass_text.h"
#include "game/vehicle/parts/interiors.h"
#include "game/vehicle/parts/underlight.h"
#include "platform/flare.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/trail.h"

namespace tavix::content {
namespace {

MeshPtr UnitQuad() {
  static const MeshPtr quad = [] {
    MeshBuilder mesh;
    // Read looking along +z, as a sign is.
    mesh.Quad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0});
    return mesh.Build();
  }();
  return quad;
}

/// White in the middle, fading to nothing at the edge.
TexturePtr PoolTexture() {
  static const TexturePtr pool = [] {
    constexpr int Size = 64;
    Picture picture(Size, Size);
    for (int y = 0; y < Size; ++y) {
      for (int x = 0; x < Size; ++x) {
        const Vec2 p = (Vec2(x, y) + 0.5f) / (Size / 2.f) - 1.f;
        const float fade = SmoothStep(1.f, 0.5f, Length(p));
        picture.At(x, y) = Color32(Colors::White.WithAlpha(fade));
      }
    }
    return std::make_shared<Texture>(std::move(picture));
  }();
  return pool;
}

MeshPtr BlankPlate(Vec2 size) {
  MeshBuilder mesh;
  mesh.Tint(Color::Hex(0xE8E8E4)).Box({}, Vec3(size, 0.002f));
  mesh.Tint(Color::Hex(0xF26522)).Box({-0.44f * size.x, 0, 0}, Vec3(size * Vec2(0.12f, 1), 0.006f));
  return mesh.Build();
}

/// The paint renderer of a panel set, with its trim beside it.
Ref<MeshRenderer> AddPanels(Node& parent, const CarModel::Panels& panels, const MaterialPtr& paint) {
  MeshRenderer& renderer = parent.AddChild("Paint").Add<MeshRenderer>(panels.paint, paint);
  parent.AddChild("Trim").Add<MeshRenderer>(panels.trim, TrimMaterials());
  return renderer;
}

Ref<MeshRenderer> AddGlow(Node& parent, const char* name, const MeshPtr& mesh, bool shown) {
  if (!mesh) return {};
  MeshRenderer& glow = parent.AddChild(name).Add<MeshRenderer>(mesh, GlowMaterial());
  glow.castsShadow = false;
  glow.SetEnabled(shown);
  return glow;
}

Bumper& AddBumper(Node& parent, const char* name, const CarModel::Bumper& bumper, const MaterialPtr& paint,
                  std::vector<Ref<MeshRenderer>>& paints) {
  Node& holder = parent.AddChild(name);
  Bumper& part = holder.Add<Bumper>();
  Node& fitted = holder.AddChild("Fitted");
  paints.push_back(AddPanels(fitted, bumper.fitted, paint));
  part.fitted = fitted;
  if (bumper.bare) {
    Node& bare = holder.AddChild("Bare");
    bare.Add<MeshRenderer>(bumper.bare, TrimMaterials());
    bare.SetActive(false);
    part.bare = bare;
  }
  return part;
}

Node& AddSign(Node& parent, const char* name, const CarModel::Sign& sign) {
  return parent.AddChild(name, sign.position, sign.rotation);
}

/// A blank plate, and in front of it the canvas that the builder puts the car's number plate on.
Node& AddPlate(Node& parent, const char* name, const CarModel::Sign& sign) {
  constexpr float UnitsPerMetre = 1000;
  constexpr float Ahead = 0.004f;  ///< Of the blank, toward the viewer; a sign's z points into the body.
  Node& holder = AddSign(parent, name, sign);
  holder.Add<MeshRenderer>(BlankPlate(sign.size), TrimMaterials()[0]);
  const auto canvas = ui::Sign(holder, "Canvas", sign.size * UnitsPerMetre, UnitsPerMetre);
  canvas.node.SetLocalPosition({0, 0, -Ahead});
  canvas->drawDistance = 35;
  return canvas.node;
}

GlassText& AddGlassText(Node& parent, const char* name, const CarModel::Sign& sign) {
  Node& holder = AddSign(parent, name, sign);
  GlassText& text = holder.Add<GlassText>();
  Node& face = holder.AddChild("Text");
  face.SetLocalScale(Vec3(sign.size, 1));
  MaterialPtr material = Material::Unlit();
  material->blend = Material::Blend::Transparent;
  material->decalLayer = 2;
  material->twoSided = true;
  text.surface = face.Add<MeshRenderer>(UnitQuad(), material);
  text.surface->castsShadow = false;
  text.holder = holder;
  text.size = sign.size;
  holder.SetActive(false);
  return text;
}

void AddLamps(Node& exterior, const CarModel& model, CarLight& light) {
  Node& lamps = exterior.AddChild("Lamps");
  light.mesh = AddGlow(
      lamps, "HeadAndTail",
      [&] {
        MeshBuilder both;
        if (model.glows.head) both.Append(*model.glows.head);
        if (model.glows.tail) both.Append(*model.glows.tail);
        return both.Build();
      }(),
      false);
  light.brakeGlow = AddGlow(lamps, "Brake", model.glows.brake, false);
  // Brighter than the tail lamps it lies over, so a braking car reads at once by day and by night.
  if (light.brakeGlow) light.brakeGlow->OwnMaterial()->color = Color{2.4f, 1.1f, 0.9f, 1};
  light.reverseGlow = AddGlow(lamps, "Reverse", model.glows.reverse, false);
  light.intensity = 1;
  // Tail flares first, then the head ones.
  const Vec3 tail = model.tailLamp, head = model.headLamp;
  for (const Vec3 place : {Vec3{-tail.x, tail.y, tail.z}, tail, Vec3{-head.x, head.y, head.z}, head}) {
    const bool isHead = place.z > 0;
    Node& flare = lamps.AddChild(isHead ? "HeadFlare" : "TailFlare", place);
    Flare& glow = flare.Add<Flare>(isHead ? Color::Hex(0xFFF4DC) : Color::Hex(0xFF2A1A), isHead ? 0.35f : 0.22f);
    glow.brightness = isHead ? 1.2f : 0.8f;
    light.flares.push_back(flare);
  }
  // Streaks of the tail lamps that the nitro draws out behind a drag car at speed.
  for (const Vec3 place : {Vec3{-tail.x, tail.y, tail.z}, tail}) {
    Node& streak = lamps.AddChild("NOSTrail", place);
    Trail& trail = streak.Add<Trail>();
    trail.time = 0;
    trail.startWidth = 0.08f;
    trail.colors = {{{0, Color{1, 0.25f, 0.15f, 0.7f}}, {1, Color{1, 0.1f, 0.05f, 0}}}};
    streak.SetActive(false);
    light.NOSTrails.push_back(streak);
  }
  for (const float side : {-1.f, 1.f}) {
    // Dipped a little, so the pools reach some 25 m down the road ahead of the chase camera's view over the roof.
    Node& beam = lamps.AddChild("HeadBeam", {side * head.x, head.y, head.z + 0.1f}, Euler(6, 0, 0));
    Light& lamp = beam.Add<Light>(Light::Kind::Spot, Color::Hex(0xFFF1D6), 3.f);
    lamp.range = 28;
    lamp.spotAngle = 56;
    light.projectors.push_back(beam);
  }
}

void AddIndicators(Node& car, Node& exterior, const CarModel& model) {
  CarLights& lights = car.Add<CarLights>();
  Node& lamps = exterior.AddChild("Indicators");
  if (model.glows.leftIndicator) {
    Node& left = lamps.AddChild("Left");
    left.Add<MeshRenderer>(model.glows.leftIndicator, GlowMaterial()).castsShadow = false;
    lights.LLights = left;
  }
  if (model.glows.rightIndicator) {
    Node& right = lamps.AddChild("Right");
    right.Add<MeshRenderer>(model.glows.rightIndicator, GlowMaterial()).castsShadow = false;
    lights.RLights = right;
  }
}

Underlight& AddUnderlight(Node& exterior, const CarSpec& spec) {
  Node& holder = exterior.AddChild("Underlight", {0, 0.12f, 0});
  Underlight& underlight = holder.Add<Underlight>();
  underlight.lamp = holder.Add<Light>(Light::Kind::Point, Colors::White, 0.f);
  underlight.lamp->range = spec.design.length * 0.8f;
  // Laid flat with its face up, to be seen from above.
  Node& pool = holder.AddChild("Pool", {0, -0.1f, 0}, Euler(90, 0, 0));
  // Well beyond the body, so that the light shows on the floor round the car and not only under it.
  pool.SetLocalScale({spec.design.width + 2.4f, spec.design.length + 2.f, 1});
  MaterialPtr glow = Material::Glow(Colors::White, PoolTexture());
  underlight.glow = pool.Add<MeshRenderer>(UnitQuad(), glow);
  underlight.glow->castsShadow = false;
  underlight.glow->SetEnabled(false);
  return underlight;
}

/// The most decals that a car carries.
constexpr int DecalSlots = 10;

MaterialPtr DecalMaterial() {
  static const MaterialPtr material = [] {
    MaterialPtr decal = Material::Lit(Colors::White, DecalAtlas());
    decal->blend = Material::Blend::Transparent;
    decal->decalLayer = 3;
    return decal;
  }();
  return material;
}

/// The decal manager: its slots wait far from the car until a decal needs them.
RuntimeDecalsUpdater& AddDecals(Node& exterior, const Ref<MeshRenderer>& body) {
  Node& holder = exterior.AddChild("Decals");
  RuntimeDecalsUpdater& runtime = holder.Add<RuntimeDecalsUpdater>();
  runtime.m_AffectedMeshFilters.push_back(body);
  runtime.imageRectangles = DecalRectangles();
  runtime.output = holder.Add<MeshRenderer>(std::make_shared<Mesh>(), DecalMaterial());
  runtime.output->castsShadow = false;
  for (int slot = 0; slot < DecalSlots; ++slot) {
    Node& box = holder.AddChild("Projector" + std::to_string(slot), Vec3(100));
    runtime.a_Projector.push_back(box.Add<DecalProjector>());
  }
  return runtime;
}

/// The garage's ranges, around what the car leaves the factory with.
ModificationLimts LimitsOf(const CarSpec& spec, const CarSaveData& stock) {
  ModificationLimts limits;
  const WheelSize& wheel = spec.design.wheel;
  const auto around = [](Vec2 range, float stock) { return Vec2(std::min(range.x, stock), std::max(range.y, stock)); };
  const auto aroundBoth = [&around](Vec2 range, Vec2 axles) { return around(around(range, axles.x), axles.y); };
  limits.rimSize = around(limits.rimSize, static_cast<float>(wheel.rimInches));
  limits.wheelWidth = around(limits.wheelWidth, static_cast<float>(wheel.widthMm));
  limits.profile = around(limits.profile, static_cast<float>(wheel.profile));
  limits.carMass = {std::round(spec.mass * 0.7f), std::round(spec.mass * 1.3f)};
  // A car that leaves the factory stiffer or softer than the usual ranges can always be set back to how it came.
  limits.antiHorRoll = aroundBoth(limits.antiHorRoll, stock.antiHorRoll);
  limits.suspensionStiffness = aroundBoth(limits.suspensionStiffness, stock.suspensionStiffness);
  limits.suspensionDamping = aroundBoth(limits.suspensionDamping, stock.suspensionDamping);
  return limits;
}

}  // namespace

CarModificationBuilder& AddCarLooks(Node& car, Node& chassis, const CarSpec& spec,
                                    const std::vector<Ref<Node>>& wheelNodes) {
  const CarModel& model = ModelOf(spec);
  const MaterialPtr paint = StockPaint(spec);

  Interiors& interiors = chassis.Add<Interiors>();
  Node& exterior = chassis.AddChild("Exterior");
  interiors.exterior = exterior;
  interiors.interiorType = static_cast<Interiors::Interior>(std::clamp(spec.cockpit, 0, 2));
  Node& cockpit = chassis.AddChild("InteriorSpawn", {0, model.driverEye.y - 0.62f, model.driverEye.z - 0.15f});
  interiors.interiorSpawn = cockpit;
  interiors.wheels = car.FindChild("Wheel Models");
  // Where the street and wheel cameras sit: just ahead of the nose, clear of the plate and bumper, and low beside the
  // rear left wheel looking forward.
  const Vec3 rearLeft = model.wheels.at(2).center;
  interiors.streetCam =
      exterior.AddChild("StreetCamera", {0, model.wheels.at(1).center.y, spec.design.length / 2 + 0.1f});
  interiors.wheelCam = exterior.AddChild("WheelCamera", rearLeft + Vec3{-0.45f, 0.35f, -0.3f}, Euler(0, -5, 0));

  CarModificationBuilder& builder = car.Add<CarModificationBuilder>();
  const std::optional<CarSaveData> stock = CarSaveData::FromJson(StockRecordJson(spec));
  builder.modificationLimts = LimitsOf(spec, *stock);
  builder.StartFrom(*stock);
  builder.bodyPaints.push_back(AddPanels(exterior, model.body, paint));
  builder.decalRuntime = AddDecals(exterior, builder.bodyPaints.front());
  builder.frontBumper = AddBumper(exterior, "FrontBumper", model.frontBumper, paint, builder.bodyPaints);
  builder.rearBumper = AddBumper(exterior, "RearBumper", model.rearBumper, paint, builder.bodyPaints);
  builder.glasses.push_back(exterior.AddChild("Glass").Add<MeshRenderer>(model.glass, WindowMaterial()));
  exterior.AddChild("Interior").Add<MeshRenderer>(model.interior, TrimMaterials());

  builder.frontCanvas = AddPlate(exterior, "FrontPlate", model.frontPlate);
  builder.backCanvas = AddPlate(exterior, "BackPlate", model.rearPlate);
  builder.FrontGlassText = AddGlassText(exterior, "WindscreenText", model.windscreenText);
  builder.RearGlassText = AddGlassText(exterior, "RearWindowText", model.rearWindowText);
  builder.underlight = AddUnderlight(exterior, spec);

  AddLamps(exterior, model, chassis.Add<CarLight>());
  AddIndicators(car, exterior, model);

  const std::array spawns{&builder.frontLeftWheelSpawnPoint, &builder.frontRightWheelSpawnPoint,
                          &builder.rearLeftWheelSpawnPoint, &builder.rearRightWheelSpawnPoint};
  for (std::size_t i = 0; i < wheelNodes.size(); ++i) {
    if (i < spawns.size()) {
      *spawns[i] = wheelNodes[i];
    } else {
      builder.extraRearWheelSpawnPoints.push_back(wheelNodes[i]);
    }
  }
  car.Add<CarBuilder>();
  return builder;
}

}  // namespace tavix::content
