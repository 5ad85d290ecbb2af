/*
 * Builds the whole scene in the constructor and afterwards only moves it. A local Builder gathers
 * ground, buildings and lamp posts into one static batch, adds palms as separate nodes, and must
 * be finished after the last block. The constructor then adds the cars, the smoke and the camera,
 * and ends with DriveTo, which needs all three of the references that it sets. The random choices
 * come from a fixed seed, so that each run draws the same city.
 */
#include "sample_city.h"

#include "content/makers/mesh_builder.h"
#include "content/world/map_kit.h"
#include "platform/blob_shadow.h"
#include "platform/detail_levels.h"
#include "platform/environment.h"
#include "platform/flare.h"
#include "platform/light.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/static_batch.h"

namespace tavix::bench {
namespace {

using content::MeshBuilder;

constexpr int Blocks = 10;  ///< Along each side.
// Of each block's 100 metres, 22 are road and 78 are raised ground.
constexpr float Pitch = 100, RoadHalf = 11, LampHeight = 9;

MeshPtr Palm() {
  MeshBuilder mesh;
  mesh.Tint(Color::Hex(0x8A6A48)).Cone({0, 0, 0}, {0, 7, 0}, 0.28f, 0.16f, 6);
  mesh.Tint(Color::Hex(0x4C8A38));
  for (int frond = 0; frond < 9; ++frond) {
    // Fronds stand 40 degrees apart, every second one tilted by 25: frond 3 is turned by 120 and
    // tilted.
    const auto turned = mesh.Place({0, 7, 0}, Euler(frond % 2 * 25.f, frond * 40.f, 0));
    mesh.Triangle({0, 0, 0}, {-0.5f, 0.7f, 1.6f}, {0.5f, 0.7f, 1.6f});
    mesh.Triangle({-0.5f, 0.7f, 1.6f}, {0, -0.2f, 3.4f}, {0.5f, 0.7f, 1.6f});
  }
  return mesh.Build();
}

MeshPtr LampPost() {
  MeshBuilder mesh;
  // The arm ends 3 out along z at about LampHeight. AddLamp places its light at that spot, so the
  // two must change together.
  mesh.Tint(Color::Hex(0x707884)).Tube({{0, 0, 0}, {0, LampHeight - 0.6f, 0}, {0, LampHeight + 0.1f, 3}}, 0.09f, 4);
  return mesh.Build();
}

/// In paint, glass and trim. 48 sides give about 6,000 triangles.
MeshPtr CarBody(int sides) {
  MeshBuilder mesh;
  mesh.BevelledBox({0, 0.55f, 0}, {1.8f, 0.5f, 4.4f}, 0.2f);
  mesh.Ellipsoid({0, 0.68f, 0.2f}, {0.86f, 0.26f, 2}, sides);
  mesh.Section(1).Ellipsoid({0, 0.85f, -0.3f}, {0.72f, 0.48f, 1.3f}, sides);
  mesh.Section(2).Tint(Color::Hex(0x1C1C20));
  mesh.Mirrored([&] {
    // The wheels need fewer sides than the body: 48 give 18, and 16 give 6.
    for (const float z : {-1.35f, 1.35f}) mesh.Ellipsoid({0.85f, 0.35f, z}, {0.16f, 0.35f, 0.35f}, sides * 3 / 8);
  });
  return mesh.Build();
}

Light& AddSpot(Node& parent, Vec3 position, Quat rotation, Color color, float range, float angle) {
  Light& spot = parent.AddChild("Spot", position, rotation).Add<Light>(Light::Kind::Spot, color);
  spot.range = range;
  spot.spotAngle = angle;
  return spot;
}

Node& AddCar(Node& city, Vec3 position, MaterialPtr paint, bool night) {
  Node& car = city.AddChild("Car", position);
  // In the order of CarBody's sections: paint, glass, trim.
  const std::vector materials{paint, Material::Glass(Color::Hex(0x0C1218)), Material::Lit()};
  car.Add<DetailLevels>().levels = {{car.AddChild("Near").Add<MeshRenderer>(CarBody(48), materials).node, 45},
                                    {car.AddChild("Far").Add<MeshRenderer>(CarBody(16), materials).node}};
  car.Add<BlobShadow>();
  if (!night) return car;
  // One beam from the middle of the car stands for both headlamps.
  AddSpot(car, {0, 0.7f, 0}, Euler(3, 0, 0), Color::Hex(0xE8F0FF), 50, 60).intensity = 1.6f;
  for (const float x : {-0.6f, 0.6f}) car.AddChild("Tail", {x, 0.65f, -2.2f}).Add<Flare>(Color::Hex(0xFF2010), 0.6f);
  return car;
}

/// Lays out blocks into batches, and their palms as instances.
class Builder {
 public:
  Builder(Node& city, bool night) : city_(city), night_(night) {
    asphalt_->textureScale = Vec2(0.15f);
    walls_->textureUse = Material::TextureUse::GlowMask;
    // Black emission by day leaves the windows unlit.
    walls_->emission = night ? Color::Hex(0xFFC070) : Colors::Black;
    leaves_->twoSided = true;
  }

  void AddBlock(Vec3 corner) {
    AddGround(corner);
    for (const Vec2 lot : {Vec2(32, 32), {32, 68}, {68, 32}, {68, 68}}) AddBuilding(corner + Vec3(lot.x, 0, lot.y));
    for (const float side : {-1.f, 1.f}) {
      // Gives 12.5 and 87.5, which is 1.5 inside either edge of the raised ground. The lamps' arms
      // turn outwards from there and end over the road.
      const float x = Pitch / 2 + side * (Pitch / 2 - RoadHalf - 1.5f);
      for (const float z : {16.f, 50.f, 84.f}) AddLamp(corner + Vec3(x, 0, z), Euler(0, side * 90, 0));
      for (const float z : {27.f, 39.f, 61.f, 73.f}) {
        Node& palm = city_.AddChild("Palm", corner + Vec3(x, 0, z), Euler(0, dice_.Range(0.f, 360.f), 0));
        palm.Add<MeshRenderer>(palm_, leaves_).drawDistance = 400;
      }
    }
  }
  void Finish() { batch_.Build(city_); }

 private:
  void AddGround(Vec3 corner) {
    const auto floor = [](MeshBuilder& mesh, Vec2 low, Vec2 high, float y) {
      mesh.Polygon({{low.x, y, low.y}, {low.x, y, high.y}, {high.x, y, high.y}, {high.x, y, low.y}});
    };
    MeshBuilder mesh;
    // The two strips form an L, one along z with the crossing and one along x without it.
    // Neighbouring blocks therefore meet edge to edge and no asphalt is laid twice.
    floor(mesh, {-RoadHalf, -RoadHalf}, {RoadHalf, Pitch - RoadHalf}, 0);
    floor(mesh, {RoadHalf, -RoadHalf}, {Pitch - RoadHalf, RoadHalf}, 0);
    mesh.Section(1)
        .Tint(Color::Hex(0xC8B494))
        .Box({Pitch / 2, 0, Pitch / 2}, {Pitch - 2 * RoadHalf, 0.3f, Pitch - 2 * RoadHalf});
    mesh.Tint(Color::Hex(0xE8E8E0));
    for (float z = RoadHalf; z < Pitch - RoadHalf; z += 9) {
      // Dashes 4 long with gaps of 5, in three rows, raised a little so that they do not flicker
      // against the asphalt.
      for (const float x : {-5.f, 0.f, 5.f}) floor(mesh, {x - 0.1f, z}, {x + 0.1f, z + 4}, 0.01f);
    }
    batch_.Add(*mesh.Build(), {asphalt_, plain_}, Compose(corner), {.castsShadow = false});
  }

  void AddBuilding(Vec3 foot) {
    constexpr std::uint32_t Walls[] = {0xE8D0A8, 0xD8B488, 0xF0E8D8, 0xA8C0D0, 0xC89878};
    // About one building in five is a tower.
    const float height = dice_.Chance(0.2f) ? dice_.Range(40.f, 90.f) : dice_.Range(9.f, 24.f);
    MeshBuilder mesh;
    mesh.Tint(Color::Hex(dice_.Pick(Walls))).TileEvery(26).Box({0, height / 2, 0}, {26, height, 26});
    mesh.Section(1);
    // Ledges go down from the roof: a height of 20 has them at 20 and 7.
    for (float y = height; y > 3; y -= 13) mesh.Box({0, y, 0}, {27, 0.6f, 27});
    batch_.Add(*mesh.Build(), {walls_, plain_}, Compose(foot));
  }

  void AddLamp(Vec3 foot, Quat facing) {
    batch_.Add(*post_, plain_, Compose(foot, facing), {.drawDistance = 300});
    if (!night_) return;
    const Color warm = Color::Hex(0xFFC888);
    // Six lamps a block make 600 spotlights by night. Each reaches twice the lamp's height
    // straight down.
    const Vec3 head = foot + facing * Vec3(0, LampHeight, 3);
    AddSpot(city_, head, Euler(90, 0, 0), warm, 2 * LampHeight, 125).node.Add<Flare>(warm, 2.2f);
  }

  Node& city_;
  bool night_;
  // Every block draws from this one sequence, so an added, removed or reordered draw changes all
  // that is built after it.
  RandomGenerator dice_{7};
  StaticBatch batch_;
  // Shared by all 800 palms, which lets them be drawn as instances.
  MeshPtr palm_ = Palm(), post_ = LampPost();
  MaterialPtr asphalt_ = Material::Lit(Color::Hex(0x56585E), content::AsphaltTexture()),
              walls_ = Material::Lit({}, content::WindowsTexture());
  MaterialPtr plain_ = Material::Lit(), leaves_ = Material::Lit();
};

}  // namespace

SampleCity::SampleCity(std::string_view name) {
  const bool night = name != "Day";
  const Lighting lighting = Lighting::Named(name);
  Node& city = Node::Create("City");
  city.Add<Environment>(lighting);
  lighting.AddSun(city);

  Builder builder(city, night);
  // Columns run from -5 to 4 and rows from -1 to 8, so that a row lies behind the start of the
  // drive. Block 37 has its corner at (200, 0, 200).
  for (int i = 0; i < Blocks * Blocks; ++i) builder.AddBlock(Vec3(i % Blocks - Blocks / 2, 0, i / Blocks - 1) * Pitch);
  builder.Finish();

  traffic = city.AddChild("Traffic");
  const MaterialPtr paints[] = {Material::Paint(Color::Hex(0x1858D0), 0.55f, 0), Material::Chrome(),
                                Material::Paint(Color::Hex(0xF0A818), 0.9f, 0.8f), Material::Paint(Colors::White)};
  // Positions are relative to the traffic node, so moving that node moves all seven. Car 3 stands
  // at x = -3, 30 ahead.
  for (int i = 0; i < 7; ++i) AddCar(*traffic, {i % 2 ? -3.f : 7.f, 0, 9.f + 7 * i}, paints[i % 4], night);
  car = AddCar(city, {}, Material::Paint(Color::Hex(0xD01C18)), night);
  for (const float x : {-0.85f, 0.85f}) {
    // At the rear wheels of CarBody.
    car->AddChild("Smoke", {x, 0.35f, -1.35f}).Add<ParticleSystem>(ParticleSettings::TyreSmoke());
  }
  camera = Node::Create("Camera").Add<Camera>();
  DriveTo(0);
}

// Sets poses from the distance alone and adds nothing up, so the same distance gives the same
// positions and callers may jump back. The car slides along z while turned 40 degrees away from
// it, which makes the drift.
void SampleCity::DriveTo(float metres) {
  traffic->SetPosition({0, 0, metres});
  car->SetPose({2, 0, metres}, Euler(0, -40, 0));
  camera->node.SetPose({2, 2.3f, metres - 6.5f}, Euler(7, 0, 0));
}

}  // namespace tavix::bench
