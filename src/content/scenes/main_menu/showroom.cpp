#include "content/scenes/main_menu/showroom.h"

#include <cmath>

#include "content/cars/car_looks.h"
#include "content/cars/car_table.h"
#include "content/kit/kit.h"
#include "content/makers/mesh_builder.h"
#include "game/garage/camera_fov_zoom.h"
#include "game/garage/garage.h"
#include "game/garage/orbit_camera.h"
#include "game/shell/motion/rotate.h"
#include "game/world/change_time.h"
#include "platform/audio.h"
#include "platform/blob_shadow.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/environment.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"

namespace tavix::content {
namespace {

constexpr float HallWidth = 26, HallDepth = 22, HallHeight = 7.5f;
constexpr float TurntableRadius = 3.3f;
const Color Concrete = Color::Hex(0x2A2D33), Wall = Color::Hex(0x1A1E26), Trim = Color::Hex(0x0E1117);
const Color WarmLight = Color::Hex(0xFFD8B0), CoolLight = Color::Hex(0xD8E4FF);

void AddMesh(Node& parent, std::string name, MeshBuilder& mesh, MaterialPtr material, bool castsShadow = true) {
  parent.AddChild(std::move(name)).Add<MeshRenderer>(mesh.Build(), std::move(material)).castsShadow = castsShadow;
}

void BuildHall(Node& set) {
  MeshBuilder floor;
  floor.Tint(Concrete).Box({0, -0.25f, 0}, {HallWidth, 0.5f, HallDepth});
  floor.Tint(Trim);
  for (int i = -6; i <= 6; ++i) floor.Box({i * 2.f, 0.005f, 0}, {0.02f, 0.01f, HallDepth});
  AddMesh(set, "floor", floor, Material::Paint(Colors::White, 0.55f, 0), false);

  MeshBuilder walls;
  walls.Tint(Wall);
  walls.Box({0, HallHeight / 2, -HallDepth / 2}, {HallWidth, HallHeight, 0.4f});
  walls.Box({-HallWidth / 2, HallHeight / 2, 0}, {0.4f, HallHeight, HallDepth});
  walls.Box({HallWidth / 2, HallHeight / 2, 0}, {0.4f, HallHeight, HallDepth});
  walls.Box({0, HallHeight, 0}, {HallWidth, 0.3f, HallDepth});
  walls.Tint(Trim);
  // Tall panels along the back wall, with a deep skirting.
  for (int i = -5; i <= 5; ++i)
    walls.Box({i * 2.3f, HallHeight / 2, -HallDepth / 2 + 0.25f}, {0.12f, HallHeight, 0.1f});
  walls.Box({0, 0.3f, -HallDepth / 2 + 0.3f}, {HallWidth, 0.6f, 0.2f});
  AddMesh(set, "walls", walls, Material::Lit(), false);

  // An accent line along the back wall, and a grid of light panels in the ceiling.
  MeshBuilder strips;
  strips.Tint(ui::Theme::Accent).Box({0, 2.6f, -HallDepth / 2 + 0.32f}, {HallWidth - 1, 0.06f, 0.04f});
  strips.Tint(CoolLight);
  for (int x = -3; x <= 3; ++x) {
    for (int z = -3; z <= 3; ++z) strips.Box({x * 3.2f, HallHeight - 0.16f, z * 2.8f}, {1.6f, 0.02f, 0.5f});
  }
  AddMesh(set, "strips", strips, Material::Glow(), false);
}

Node& BuildTurntable(Node& set, const CarSpec& car) {
  MeshBuilder plinth;
  // Low, so that the camera's view along the floor at both axles looks over it.
  constexpr float Rim = DeckTop - 0.03f;
  plinth.Tint(Color::Hex(0x15181E)).Cylinder({0, 0, 0}, {0, Rim, 0}, TurntableRadius + 0.35f, 64);
  AddMesh(set, "plinth", plinth, Material::Paint(Colors::White, 0.7f, 0.1f), false);
  MeshBuilder ring;
  ring.Tint(ui::Theme::Accent).Cylinder({0, Rim, 0}, {0, Rim + 0.015f, 0}, TurntableRadius + 0.12f, 64);
  AddMesh(set, "ring", ring, Material::Glow(), false);

  Node& turntable = set.AddChild("Turntable");
  MeshBuilder deck;
  deck.Tint(Color::Hex(0x3A3F48)).Cylinder({0, Rim, 0}, {0, DeckTop, 0}, TurntableRadius, 64);
  deck.Tint(Color::Hex(0x2A2E36));
  for (int i = 0; i < 12; ++i) {
    const auto spoke = deck.Place({0, DeckTop + 0.001f, 0}, Euler(0, i * 30.f, 0));
    deck.Box({0, 0, TurntableRadius / 2}, {0.03f, 0.004f, TurntableRadius});
  }
  AddMesh(turntable, "deck", deck, Material::Paint(Colors::White, 0.6f, 0.3f), false);
  auto& spin = turntable.Add<Rotate>();
  spin.uiObject = false;
  spin.clockwise = true;
  spin.speed = 0.2f;

  Node& stand = turntable.AddChild("Car", {0, DeckTop, 0});
  stand.Add<BlobShadow>().size = {car.design.width + 0.7f, car.design.length + 0.6f};
  AddDisplayCar(stand, car);
  return stand;
}

/// Four pedestals along the back wall, each with a landing pad that the drone garage's drones settle on, and a
/// breath of air under it that blows while its drone is in focus.
void BuildDroneStands(Node& set, Node& hall) {
  MeshBuilder stands;
  Node& holder = set.AddChild("droneStands");
  for (int i = 0; i < 4; ++i) {
    const Vec3 base{-2.5f - i * 2.2f, 0, -8.6f};
    // A round foot, a waisted column, and a landing disc ringed in the accent, as the turntable is.
    const auto at = [&base](float height) { return base + Vec3(0, height, 0); };
    stands.Tint(Color::Hex(0x15181E)).Cylinder(at(0), at(0.08f), 0.56f, 32);
    stands.Tint(Color::Hex(0x20252E)).Cone(at(0.08f), at(0.5f), 0.36f, 0.24f, 24);
    stands.Cone(at(0.5f), at(0.94f), 0.24f, 0.34f, 24);
    stands.Tint(ui::Theme::Accent).Cylinder(at(0.94f), at(0.96f), 0.35f, 24);
    stands.Tint(Color::Hex(0x2A313D)).Cone(at(0.96f), at(1.04f), 0.4f, 0.48f, 32);
    stands.Tint(Color::Hex(0x15181E)).Cylinder(at(1.04f), at(1.1f), 0.48f, 32);
    stands.Tint(ui::Theme::Accent).Cylinder(at(1.1f), at(1.11f), 0.47f, 32);
    stands.Tint(Color::Hex(0x1B2230)).Cylinder(at(1.1f), at(1.114f), 0.4f, 32);
    Node& stand = holder.AddChild("droneStand" + std::to_string(i), base + Vec3(0, 1.45f, 0));
    Node& pad = stand.AddChild("pad", {0, -0.39f, 0});
    pad.Add<BoxCollider>().size = {0.92f, 0.1f, 0.92f};
    ParticleSettings wind = ParticleSettings::TyreSmoke();
    wind.rate = 14;
    wind.lifetime = {0.6f, 1.0f};
    wind.size = {0.2f, 0.45f};
    wind.speed = {0.3f, 0.8f};
    wind.box = {0.7f, 0, 0.7f};
    wind.coneAngle = 180;
    wind.startColor = Colors::White.WithAlpha(0.12f);
    wind.emitting = false;
    pad.AddChild("wind", {0, 0.08f, 0}, Euler(-90, 0, 0)).Add<ParticleSystem>(wind);
  }
  AddMesh(hall, "droneStandsMesh", stands, Material::Lit());
}

/// An open wardrobe along the right wall, with the drivers' outfits on a rail.
void BuildWardrobe(Node& set) {
  MeshBuilder frame, clothes;
  const float x = 10.2f;
  frame.Tint(Color::Hex(0x3B2C22)).Box({x + 0.4f, 1.4f, -2}, {0.2f, 2.8f, 6});
  frame.Box({x, 2.8f, -2}, {1, 0.12f, 6});
  frame.Box({x, 0.06f, -2}, {1, 0.12f, 6});
  frame.Tint(Color::Hex(0xB8BCC4)).Cylinder({x, 2.5f, -4.8f}, {x, 2.5f, 0.8f}, 0.025f, 8);
  const Color outfits[] = {Color::Hex(0xF4F1EA), Color::Hex(0x2E3A4E), Color::Hex(0xF26522), Color::Hex(0x8C7A64),
                           Color::Hex(0xF4F1EA), Color::Hex(0x1B2230), Color::Hex(0x5A6B82)};
  for (int i = 0; i < 7; ++i) {
    const float z = -4.4f + i * 0.75f;
    const float length = i % 2 ? 1.0f : 1.5f;  // Shirts and long robes.
    clothes.Tint(outfits[i]).BevelledBox({x, 2.45f - length / 2, z}, {0.5f, length, 0.12f}, 0.04f);
  }
  AddMesh(set, "wardrobe", frame, Material::Lit());
  AddMesh(set, "outfits", clothes, Material::Lit());
}

/// A neon name across the back wall, and a working garage's tyres below it.
void BuildBackWall(Node& set) {
  // Read looking along its z, so it faces into the wall.
  Node& post = set.AddChild("wallSign", {1.5f, 4.2f, -HallDepth / 2 + 0.35f}, Euler(0, 180, 0));
  const auto sign = ui::Sign(post, "sign", {1000, 180}, 100);
  const auto row = sign.Row("name", 28).At(ui::Middle, {0, 0});
  row.Shape("slash", ui::Theme::Accent, 4).Size(26, 150)->slant = 0.3f;
  const auto name = row.Label("garage", ui::Words::Key("garage"), {150, true, ui::Theme::Text});
  name->style.letterSpacing = 20;
  name->outline = 6;
  name->outlineColor = ui::Theme::Accent.WithAlpha(0.5f);

  MeshBuilder tyres;
  tyres.Tint(Color::Hex(0x121316));
  for (int stack = 0; stack < 3; ++stack) {
    for (int level = 0; level < 4 - stack % 2; ++level) {
      const Vec3 at{6.2f + stack * 0.85f, 0.13f + level * 0.27f, -9.6f + (stack % 2) * 0.3f};
      tyres.Cylinder(at - Vec3(0, 0.12f, 0), at + Vec3(0, 0.12f, 0), 0.36f, 20);
    }
  }
  AddMesh(set, "tyres", tyres, Material::Lit());
}

/// The hall's lamps, which the decal studio puts out.
std::vector<Ref<Node>> AddLamps(Node& set) {
  std::vector<Ref<Node>> lamps;
  const auto lamp = [&](std::string name, Vec3 at, Light::Kind kind, Color color, float intensity, float range) {
    Node& node = set.AddChild(std::move(name), at, Euler(90, 0, 0));
    Light& light = node.Add<Light>(kind, color, intensity);
    light.range = range;
    light.spotAngle = 70;
    lamps.push_back(node);
  };
  lamp("carSpot", {0, 6.8f, 0}, Light::Kind::Spot, WarmLight, 1.6f, 14);
  lamp("frontFill", {-3, 6.8f, 5}, Light::Kind::Spot, CoolLight, 0.8f, 14);
  lamp("dronesLamp", {-5.8f, 5, -8.2f}, Light::Kind::Spot, WarmLight, 1.2f, 10);
  lamp("wardrobeLamp", {9.5f, 5, -2}, Light::Kind::Spot, WarmLight, 1.0f, 10);
  lamp("backGlow", {0, 3, -9}, Light::Kind::Point, ui::Theme::Accent, 0.8f, 9);
  return lamps;
}

/// Where decals are put on: the hall gives way to a dark round floor under an even white light, with tall light bars
/// and a halo overhead that draw clean lines in the paint, so that nothing but the car and its decals catches the eye.
Node& BuildDecalStudio(Node& set) {
  Node& studio = set.AddChild("DecalStudio");
  constexpr float Radius = 14;
  MeshBuilder floor;
  floor.Tint(Color::Hex(0x1C2029)).Cylinder({0, -0.02f, 0}, {0, 0, 0}, Radius, 72);
  AddMesh(studio, "studioFloor", floor, Material::Paint(Colors::White, 0.75f, 0), false);

  MeshBuilder glow;
  glow.Tint(Color::Hex(0x3A4250));
  for (const float radius : {5.2f, 7.6f}) {
    constexpr int Pieces = 72;
    for (int i = 0; i < Pieces; ++i) {
      const float angle = 360.f * i / Pieces;
      const auto piece = glow.Place(Euler(0, angle, 0) * Vec3{0, 0.003f, radius}, Euler(0, angle, 0));
      glow.Box({}, {2 * Pi * radius / Pieces + 0.02f, 0.004f, 0.05f});
    }
  }
  glow.Tint(Color::Hex(0xF4F6FA));
  // The light posts stand beyond the farthest the camera goes, or one passing close fills the screen's edge.
  for (int i = 0; i < 6; ++i) {
    const Vec3 foot = Euler(0, 30 + 60.f * i, 0) * Vec3{0, 0, Radius - 1};
    glow.Box(foot + Vec3{0, 2.6f, 0}, {0.16f, 4.4f, 0.16f});
  }
  constexpr int Halo = 48;
  for (int i = 0; i < Halo; ++i) {
    const float angle = 360.f * i / Halo;
    const auto piece = glow.Place(Euler(0, angle, 0) * Vec3{0, 5.6f, 3.2f}, Euler(0, angle, 0));
    glow.Box({}, {2 * Pi * 3.2f / Halo + 0.02f, 0.08f, 0.3f});
  }
  AddMesh(studio, "studioLights", glow, Material::Glow(), false);

  const auto lamp = [&studio](std::string name, Vec3 at, float intensity) {
    Node& node = studio.AddChild(std::move(name), at);
    node.LookAt({0, 0.6f, 0});
    Light& light = node.Add<Light>(Light::Kind::Spot, Colors::White, intensity);
    light.range = 16;
    light.spotAngle = 80;
  };
  lamp("studioTop", {0, 6.5f, 0.01f}, 1.3f);
  for (int i = 0; i < 3; ++i) lamp("studioSide" + std::to_string(i), Euler(0, 60 + 120.f * i, 0) * Vec3{0, 4, 6}, 0.7f);
  studio.SetActive(false);
  return studio;
}

}  // namespace

Garage& BuildShowroom(Node& scene, const std::string& carName) {
  Node& set = scene.AddChild("Showroom");
  Lighting lighting = Lighting::Named("Studio");
  lighting.sunRotation = Euler(55, 150, 0);
  lighting.AddSun(set).intensity = 0.55f;
  Environment& environment = set.Add<Environment>(lighting);
  environment.skyVisible = false;
  environment.shadowRadius = 16;
  environment.fog.enabled = false;

  Node& hall = set.AddChild("Hall");
  BuildHall(hall);
  const CarSpec* car = FindCar(carName);
  Node& stand = BuildTurntable(set, car ? *car : AllCars().front());
  // The garage's cars stand on the deck: they may settle and turn, but not roll away.
  Node& deck = set.AddChild("standFloor", {0, DeckTop - 0.5f, 0});
  deck.Add<BoxCollider>().size = {HallWidth, 1, HallDepth};
  Garage& garage = set.Add<Garage>();
  garage.carSpawnPoint = set.AddChild("carSpawnPoint", {0, 0.5f, 0}, Euler(0, 0, 0));
  garage.placeholder = stand;
  BuildDroneStands(set, hall);
  // The player's own drone hovers beside the turntable, facing the camera.
  garage.droneSpawnPoint = set.AddChild("droneSpawnPoint", {-2.4f, 1.9f, -2.2f}, Euler(0, 150, 0));
  BuildWardrobe(hall);
  BuildBackWall(hall);

  auto& looks = set.Add<ChangeTime>();
  looks.garageMesh = hall;
  looks.garageSkyVisible = false;
  looks.DaySky = environment.sky;
  // The studio's paint mirrors a dark room, so that its light bars stand out in it.
  looks.NightSky = Lighting::Named("Night").sky;
  looks.NightSky.surroundings = Sky::Surroundings::Studio;
  looks.NightSky.stars = 0;
  looks.DayObj = AddLamps(set);
  looks.NightObj = {BuildDecalStudio(set)};
  garage.time = looks;

  // The orbit starts in its home view, square to the car's nose, and the menu's entrance swings it in from there.
  Node& eye = scene.AddChild("Main Camera", {}, Euler(ZentraOrbitCamera::HomeAngles));
  eye.tag = Camera::MainTag;
  Camera& camera = eye.Add<Camera>();
  camera.fieldOfView = ZentraOrbitCamera::HomeFov;
  // The view of both axles runs along the floor, and a close-up of a driver's face comes within a metre.
  camera.nearClip = 0.05f;
  camera.farClip = 100;
  camera.background = Color::Hex(0x0A0C10);
  eye.Add<AudioListener>();
  eye.Add<CameraFOVZoom>();
  auto& orbit = eye.Add<ZentraOrbitCamera>();
  orbit.target = set.AddChild("cameraPivot", CameraHome);
  orbit.distance = ZentraOrbitCamera::HomeDistance;
  orbit.minDistance = 3;
  orbit.maxDistance = 6.5f;
  // The drag pad gives canvas units a frame; a drag across the screen turns the camera a quarter of the way round.
  orbit.xSpeed = 0.18f;
  orbit.ySpeed = 0.12f;
  // A short glide after the finger lifts; the turn of a preset's arrival into its range dies before the turn ends.
  orbit.dampeningX = orbit.dampeningY = 0.5f;
  orbit.yMinLimit = -10;
  orbit.yMaxLimit = 30;
  garage.cam = camera;
  return garage;
}

}  // namespace tavix::content

namespace tavix::content {

std::array<Ref<Node>, 4> DroneStands(Node& scene) {
  std::array<Ref<Node>, 4> stands;
  const Ref<Node> set = scene.FindChild("Showroom");
  const Ref<Node> holder = set ? set->FindChild("droneStands") : nullptr;
  for (int i = 0; i < 4 && holder; ++i)
    stands[static_cast<std::size_t>(i)] = holder->FindChild("droneStand" + std::to_string(i));
  return stands;
}

}  // namespace tavix::content
