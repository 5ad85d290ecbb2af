/*
 * Builds a map from simple shapes, one method call per street, house, lamp or zone. Fixed geometry
 * is gathered in batch_, some of it by way of detail_, while colliders, lights, triggers and
 * things with a draw distance of their own become nodes in named groups under the scene. Spawn
 * points have to be placed before Bounds, which pairs them with the edges and stores the play area
 * that AddHorizon keeps clear. Finish comes last: it adds the horizon, turns the gathered geometry
 * into scenery and adds lighting, camera and weather. Random looks come from one shared dice, so a
 * call put in between changes the looks of what follows.
 */
#include "content/world/map_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/cars/car_looks.h"
#include "content/cars/car_model.h"
#include "game/playscene/hud/hud_widgets.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "game/world/change_time.h"
#include "game/world/detail/detail_effects.h"
#include "game/world/lights/night_flares.h"
#include "game/world/scene_quality_manager.h"
#include "game/world/scenery_helpers.h"
#include "game/world/start_weather.h"
#include "game/world/traffic.h"
#include "game/world/world_marks.h"
#include "game/world/zones.h"
#include "platform/blob_shadow.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/detail_levels.h"
#include "platform/flare.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/navigation.h"
#include "platform/particles.h"
#include "platform/rigidbody.h"

namespace tavix::content {
namespace {

// In metres. KerbHeight is also the height of the pavement's collider, and PatrolLoop's maxClimb
// has to stay below it, or police routes would run over the pavements.
constexpr float LaneWidth = 3.5f, KerbWidth = 0.35f, KerbHeight = 0.14f, LampHeight = 9;
constexpr Color Marking = Color::Hex(0xECE8DC), Kerb = Color::Hex(0xB8B4AC), KerbRed = Color::Hex(0xC8302C);

// Nine fronds stand 40 degrees apart, tilted by -10 and 15 degrees in turn, so that neighbours do
// not lie in one cone. A frond is two single triangles that share their wide edge, which is why
// leaves_ has to be two-sided.
MeshPtr PalmMesh() {
  MeshBuilder mesh;
  mesh.Tint(Color::Hex(0x8A6A48)).Cone({0, 0, 0}, {0, 7.5f, 0}, 0.3f, 0.17f, 6);
  mesh.Tint(Color::Hex(0x4C8A38));
  for (int frond = 0; frond < 9; ++frond) {
    const auto turned = mesh.Place({0, 7.5f, 0}, Euler(frond % 2 * 25.f - 10, frond * 40.f, 0));
    mesh.Triangle({0, 0, 0}, {-0.55f, 0.7f, 1.7f}, {0.55f, 0.7f, 1.7f});
    mesh.Triangle({-0.55f, 0.7f, 1.7f}, {0, -0.4f, 3.6f}, {0.55f, 0.7f, 1.7f});
  }
  return mesh.Build();
}

// Section 0 is the post, section 1 the lamp head. Lamp passes its materials in that order, plain_
// then glowing_, so the head alone glows. The arm reaches out along +z.
MeshPtr LampPostMesh() {
  MeshBuilder mesh;
  mesh.Tint(Color::Hex(0x6A707A)).Tube({{0, 0, 0}, {0, LampHeight - 0.6f, 0}, {0, LampHeight + 0.1f, 2.6f}}, 0.1f, 5);
  mesh.Section(1).Tint(Color::Hex(0xFFE2B0)).Box({0, LampHeight, 2.7f}, {0.35f, 0.12f, 0.9f});
  return mesh.Build();
}

// Three tyres of 0.28 m at steps of 0.3 m leave a thin gap between them and end 0.88 m up, just
// under the 0.9 m collider that TyreWall puts round a row.
MeshPtr TyreStack() {
  MeshBuilder mesh;
  for (int level = 0; level < 3; ++level) {
    mesh.Tint(level == 1 ? Color::Hex(0xE8E4DA) : Color::Hex(0x1E1E22));
    mesh.Cylinder({0, level * 0.3f, 0}, {0, level * 0.3f + 0.28f, 0}, 0.36f, 10);
  }
  return mesh.Build();
}

// Ground vectors hold world z in y. The yaw counts from +z towards +x: (0, 1) gives 0 and (1, 0)
// gives 90 degrees. A zero vector gives 0.
float YawOf(Vec2 direction) { return std::atan2(direction.x, direction.y) * 180 / std::numbers::pi_v<float>; }

/// A flat rectangle, `size` (x, z) about the builder's present origin.
void Flat(MeshBuilder& mesh, Vec2 center, Vec2 size, float y) {
  // The corners run from low z to high z first and then along x, the same turning order as
  // Terrain's triangles, so the face looks up.
  const Vec2 low = center - size / 2.f, high = center + size / 2.f;
  mesh.Polygon({{low.x, y, low.y}, {low.x, y, high.y}, {high.x, y, high.y}, {high.x, y, low.y}});
}

}  // namespace

// A fine grain of near-white greys, which lets the material's own colour decide how the road
// looks. The seed is fixed, so the picture comes out the same on each call.
TexturePtr AsphaltTexture() {
  RandomGenerator dice(1);
  Picture picture(128, 128);
  for (Color32& pixel : picture.pixels) pixel = Colors::White.Scaled(dice.Range(0.88f, 1.f));
  return std::make_shared<Texture>(std::move(picture), Texture::Wrap::Repeat);
}

// Eight by eight windows to a tile. The colour channels hold the pane or a white wall that takes
// the mesh's tint, and alpha holds how strongly a pane is lit, which the constructor uses as a
// glow mask.
TexturePtr WindowsTexture() {
  constexpr int Bay = 32;
  Picture picture(8 * Bay, 8 * Bay);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool pane = x % Bay > 5 && x % Bay < 27 && y % Bay > 7 && y % Bay < 26;
      // The generator is seeded anew from the bay's number, so all pixels of one window get the
      // same value. Results below 0 are clamped to dark, which leaves a little over half of the
      // windows unlit on average (1.1 of a range of 2.1).
      const float lit = RandomGenerator(x / Bay * 8 + y / Bay).Range(-1.1f, 1.f);
      picture.At(x, y) = pane ? Color::Hex(0x3C5470, std::max(lit, 0.f)) : Colors::White.WithAlpha(0);
    }
  }
  return std::make_shared<Texture>(std::move(picture), Texture::Wrap::Repeat);
}

/// Bright chevrons on a dark ground, one to a tile, pointing along +u.
TexturePtr ChevronTexture() {
  constexpr int Size = 64;
  Picture picture(Size, Size);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      // The band is 18 of 64 pixels wide. In the middle row it covers x from 0 to 17, and it
      // shifts by one pixel per row away from there, to 32 to 49 at y = 0. Size is added before
      // the remainder to keep it from going negative: x = 0, y = 0 gives 32, dark, where -32 would
      // count as bright.
      const int along = (x + Size - std::abs(y - Size / 2)) % Size;
      picture.At(x, y) = along < 18 ? Colors::White : Color::Hex(0x18181C);
    }
  }
  return std::make_shared<Texture>(std::move(picture), Texture::Wrap::Repeat);
}

// The kit keeps a reference to the scene, which has to outlive it. asphalt_ reads style_.asphalt,
// so the class has to declare style_ before asphalt_: members are initialised in the order of
// their declaration, not of this list.
MapKit::MapKit(Node& scene, MapStyle style)
    : scene(scene),
      style_(std::move(style)),
      asphalt_(Material::Lit(style_.asphalt, AsphaltTexture())),
      plain_(Material::Lit()),
      walls_(Material::Lit({}, WindowsTexture())),
      glass_(Material::Lit({}, WindowsTexture())),
      glowing_(Material::Lit()),
      leaves_(Material::Lit()),
      far_(Material::Lit()),
      palm_(PalmMesh()),
      lampPost_(LampPostMesh()),
      tyres_(TyreStack()) {
  asphalt_->textureScale = Vec2(0.15f);
  // The loop copies the pointers, not the materials, so both shared materials are changed. They
  // stay two materials because the gloss set below is meant for glass_ alone.
  for (const MaterialPtr& lit : {walls_, glass_}) {
    lit->textureUse = Material::TextureUse::GlowMask;
    lit->emission = Color::Hex(0xFFC070);
  }
  glass_->shading = Material::Shading::Glossy;
  glass_->gloss = 0.9f;
  glass_->metallic = 0.35f;
  glowing_->emission = Color::Hex(0xFFD8A0);
  leaves_->twoSided = true;
  // Made at once because Lamp, NightFlare, Floodlight and Searchlight hang their nodes on it
  // without a check, and AddLooks hands it to ChangeTime as a night object.
  nightLights_ = Group("NightLights");
}

// Finds the group or makes it on first use, so methods can name a group without caring who came
// first. A name used twice means the same node.
Node& MapKit::Group(const char* name) {
  const Ref<Node> found = scene.FindChild(name);
  return found ? *found : scene.AddChild(name);
}

// The drawn plane lies at y = 0 and the collider is a slab 1 m thick whose top is at 0, hence its
// centre at -0.5. Plazas and roads are drawn a few centimetres higher so that their surfaces do
// not flicker against this one. min has to be the lower corner on both axes.
void MapKit::Ground(Vec2 min, Vec2 max, Color color) {
  MeshBuilder mesh;
  mesh.Tint(color).TileEvery(8);
  Flat(mesh, (min + max) / 2.f, max - min, 0);
  batch_.Add(*mesh.Build(), plain_, Mat4(1), {.castsShadow = false, .layer = world::FarCullingLayer});
  Node& ground = Group("Ground").AddChild("Floor", {(min.x + max.x) / 2, -0.5f, (min.y + max.y) / 2});
  ground.SetLayer(world::FarCullingLayer);
  ground.Add<BoxCollider>().size = {max.x - min.x, 1, max.y - min.y};
}

// Draws a straight road with `lanes` lanes on either side of the middle. It adds no collider: cars
// drive on whatever ground lies below. The ends are kept in roads_, from which AddHorizon learns
// where not to put blocks.
void MapKit::Road(Vec2 a, Vec2 b, int lanes, bool median) {
  roads_.emplace_back(a, b);
  // Half the road's width, with 0.6 m beside the outer lane for the edge line. Two lanes with a
  // median give 2 * 3.5 + 1.5 + 0.6 = 9.1, a road 18.2 m wide.
  const float length = Distance(a, b), half = lanes * LaneWidth + (median ? 1.5f : 0) + 0.6f;
  const Vec2 middle = (a + b) / 2.f;
  MeshBuilder mesh;
  {
    // Everything in this block is laid out in the road's own frame, with +z running from a to b.
    // The braces end that frame before the mesh is built.
    const auto placed = mesh.Place({middle.x, 0, middle.y}, Euler(0, YawOf(b - a), 0));
    Flat(mesh, {0, 0}, {2 * half, length}, 0.02f);
    mesh.Section(1).Tint(Marking);
    for (const float side : {-1.f, 1.f}) {
      Flat(mesh, {side * (half - 0.45f), 0}, {0.15f, length}, 0.03f);
      for (int lane = 1; lane < lanes; ++lane) {
        const float x = side * ((median ? 0.75f : 0) + lane * LaneWidth);
        // Dashes of 3 m at steps of 9 m, from 2 m after the start, and none that would run over
        // the end. A road of 30 m gets them at z = -13, -4 and 5.
        for (float z = -length / 2 + 2; z + 3 < length / 2; z += 9) Flat(mesh, {x, z + 1.5f}, {0.13f, 3}, 0.03f);
      }
      if (median) {
        mesh.Tint(Color::Hex(0xA8A498)).Box({0, 0.2f, 0}, {1.5f, 0.4f, length - 4});
        mesh.Tint(Marking);
      } else if (side > 0) {
        // The double line belongs to both sides, so it is drawn on one turn of the loop only. Its
        // strips cover 0.06 to 0.18 m on either side of the middle.
        mesh.Tint(Color::Hex(0xE8B830));
        Flat(mesh, {-0.12f, 0}, {0.12f, length}, 0.03f);
        Flat(mesh, {0.12f, 0}, {0.12f, length}, 0.03f);
        mesh.Tint(Marking);
      }
      mesh.Tint(Kerb).Box({side * (half + KerbWidth / 2), KerbHeight / 2, 0}, {KerbWidth, KerbHeight, length});
      mesh.Tint(Marking);
    }
  }
  batch_.Add(*mesh.Build(), {asphalt_, plain_}, Mat4(1), {.castsShadow = false, .layer = world::FarCullingLayer});
}

// A raised slab with a kerb round it. The kerb reaches KerbWidth beyond min and max, so
// neighbouring roads need that much room. The collider covers the slab without the kerb.
void MapKit::Pavement(Vec2 min, Vec2 max, Color color) {
  MeshBuilder mesh;
  const Vec2 middle = (min + max) / 2.f, size = max - min;
  mesh.Tint(color).TileEvery(4).Box({middle.x, KerbHeight / 2, middle.y}, {size.x, KerbHeight, size.y});
  // The kerb's top is at 0.12 and the slab's at 0.14. With equal heights the two faces would lie
  // in one plane and flicker where they overlap.
  mesh.Tint(Kerb).Box({middle.x, KerbHeight / 2 - 0.01f, middle.y},
                      {size.x + 2 * KerbWidth, KerbHeight - 0.02f, size.y + 2 * KerbWidth});
  batch_.Add(*mesh.Build(), plain_, Mat4(1), {.castsShadow = false, .layer = world::FarCullingLayer});
  Node& slab = Group("Ground").AddChild("Pavement", {middle.x, KerbHeight / 2, middle.y});
  slab.SetLayer(world::FarCullingLayer);
  slab.Add<BoxCollider>().size = {size.x, KerbHeight, size.y};
}

// The disc's top, at 0.025, is just above the road surface at 0.02, so it covers the asphalt of
// the roads that meet here. The island takes the inner 45 % of the radius.
void MapKit::Roundabout(Vec2 center, float radius) {
  MeshBuilder mesh;
  mesh.Cylinder({center.x, 0, center.y}, {center.x, 0.025f, center.y}, radius, 40);
  mesh.Section(1).Tint(Kerb).Cylinder({center.x, 0, center.y}, {center.x, 0.2f, center.y}, radius * 0.45f, 32);
  mesh.Tint(Color::Hex(0x5E8A40)).Cylinder({center.x, 0, center.y}, {center.x, 0.32f, center.y}, radius * 0.42f, 32);
  mesh.Tint(Color::Hex(0xD8C8A8)).Cone({center.x, 0.3f, center.y}, {center.x, 6, center.y}, 1.6f, 0.5f, 8);
  mesh.Tint(Color::Hex(0xC89838)).Sphere({center.x, 6.6f, center.y}, 0.9f, 10);
  batch_.Add(*mesh.Build(), {asphalt_, plain_}, Mat4(1), {.layer = world::FarCullingLayer});
  Node& island = Group("Islands").AddChild("Island", {center.x, 0.2f, center.y});
  auto& shape = island.Add<CapsuleCollider>();
  // Just the top of the capsule's dome stands out of the ground, as a low mound 0.6 m high in the
  // middle. With r as the radius, the centre is at 0.4 - r in world height and half the height is
  // r + 0.2.
  shape.radius = radius * 0.42f;
  shape.height = 2 * shape.radius + 0.4f;
  shape.center = {0, -shape.radius + 0.2f, 0};
  for (int i = 0; i < 5; ++i) {
    const float angle = i * 72.f * std::numbers::pi_v<float> / 180;
    Palm(center + Vec2(std::cos(angle), std::sin(angle)) * radius * 0.3f);
  }
}

// A flat square with grid lines and a striped border, drawn without a collider. gridEvery has to
// be above zero, since both line loops advance by it. The edges get no line: 40 m with a grid of
// 10 has lines at -10, 0 and 10.
void MapKit::Plaza(Vec2 center, Vec2 size, Color color, float gridEvery) {
  MeshBuilder mesh;
  mesh.Tint(color);
  Flat(mesh, center, size, 0.025f);
  mesh.Tint(Color::Hex(0xD8D0C0));
  for (float x = -size.x / 2 + gridEvery; x < size.x / 2; x += gridEvery) {
    Flat(mesh, center + Vec2(x, 0), {0.12f, size.y}, 0.03f);
  }
  for (float z = -size.y / 2 + gridEvery; z < size.y / 2; z += gridEvery) {
    Flat(mesh, center + Vec2(0, z), {size.x, 0.12f}, 0.03f);
  }
  const Vec2 half = size / 2.f;
  // Border pieces are 2 m long and change colour by turns. One count serves both directions and
  // the tests on t stop the shorter one: for 40 by 20 m, pieces 0 to 19 go along x and 0 to 9
  // along z. A side that is not a multiple of 2 gets a last piece that sticks out.
  for (int piece = 0; piece < static_cast<int>((size.x + size.y) / 2); ++piece) {
    mesh.Tint(piece % 2 ? KerbRed : Marking);
    const float t = piece * 2.f;
    if (t < size.x) {
      mesh.Box({center.x - half.x + t + 1, 0.08f, center.y - half.y}, {2, 0.16f, 0.6f});
      mesh.Box({center.x - half.x + t + 1, 0.08f, center.y + half.y}, {2, 0.16f, 0.6f});
    }
    if (t < size.y) {
      mesh.Box({center.x - half.x, 0.08f, center.y - half.y + t + 1}, {0.6f, 0.16f, 2});
      mesh.Box({center.x + half.x, 0.08f, center.y - half.y + t + 1}, {0.6f, 0.16f, 2});
    }
  }
  batch_.Add(*mesh.Build(), plain_, Mat4(1), {.castsShadow = false, .layer = world::FarCullingLayer});
}

// foot is the middle of the base and size.y the height. Cornices, roof boxes and the mast are
// drawn outside size, but the collider is the plain box.
void MapKit::Building(Vec2 foot, Vec3 size, float yaw, bool glass) {
  constexpr std::uint32_t Plaster[] = {0xE8D0A8, 0xD8B488, 0xF0E4D0, 0xC89C74, 0xE0C498};
  constexpr std::uint32_t Glass[] = {0x9CB8D0, 0x8AA4BC, 0xB0C8D8, 0x7C98B4};
  const float height = size.y;
  MeshBuilder mesh;
  // A tile holds eight windows, so 26 m gives plaster houses a window every 3.25 m and 14 m gives
  // glass towers one every 1.75 m.
  mesh.Tint(Color::Hex(glass ? dice.Pick(Glass) : dice.Pick(Plaster))).TileEvery(glass ? 14 : 26);
  mesh.Box({0, height / 2, 0}, size);
  mesh.Section(1).Tint(glass ? Color::Hex(0xD8DCE0) : Color::Hex(0xF4ECDC));
  if (glass) {
    // Bands every 24 m from 12 m up, none within 4 m of the roof: a tower of 80 m has them at 12,
    // 36 and 60.
    for (float y = 12; y < height - 4; y += 24) mesh.Box({0, y, 0}, {size.x + 0.4f, 0.5f, size.z + 0.4f});
    mesh.Box({0, height + 1.5f, 0}, {size.x * 0.7f, 3, size.z * 0.7f});
    mesh.Tint(Color::Hex(0xB8BCC4)).Cylinder({0, height + 3, 0}, {0, height + 3 + height * 0.15f, 0}, 0.25f, 6);
  } else {
    mesh.Box({0, height + 0.4f, 0}, {size.x + 0.3f, 0.8f, size.z + 0.3f});
    mesh.Box({0, 3.2f, 0}, {size.x + 0.5f, 0.3f, size.z + 0.5f});
    if (dice.Chance(0.4f)) mesh.Box({size.x * 0.2f, height + 1.6f, 0}, {size.x * 0.3f, 1.6f, size.z * 0.3f});
  }
  const Mat4 placement = Compose({foot.x, 0, foot.y}, Euler(0, yaw, 0));
  batch_.Add(*mesh.Build(), {glass ? glass_ : walls_, plain_}, placement);
  // The mesh has its origin at the foot, but a box collider is centred on its node, so this node
  // stands at half the height while the batch is placed at 0.
  Node& solid = Group("Buildings").AddChild("Building", {foot.x, height / 2, foot.y}, Euler(0, yaw, 0));
  solid.Add<BoxCollider>().size = size;
}

// Palms share one mesh but are nodes of their own, for the draw distance and for the random turn
// and size. The scale acts on the collider too, which covers the lower 4 m of the 7.5 m trunk.
void MapKit::Palm(Vec2 foot) {
  Node& palm = Group("Palms").AddChild("Palm", {foot.x, 0, foot.y}, Euler(0, dice.Range(0.f, 360.f), 0));
  palm.SetLocalScale(Vec3(dice.Range(0.85f, 1.2f)));
  palm.Add<MeshRenderer>(palm_, leaves_).drawDistance = 450;
  auto& trunk = palm.Add<CapsuleCollider>();
  trunk.radius = 0.3f;
  trunk.height = 4;
  trunk.center = {0, 2, 0};
}

// At yaw 0 the arm reaches along +z, so turn +z towards the road.
void MapKit::Lamp(Vec2 foot, float yaw) {
  Node& post = Group("Lamps").AddChild("Lamp", {foot.x, 0, foot.y}, Euler(0, yaw, 0));
  post.Add<MeshRenderer>(lampPost_, std::vector{plain_, glowing_}).drawDistance = 400;
  auto& pole = post.Add<CapsuleCollider>();
  pole.radius = 0.15f;
  pole.height = LampHeight;
  pole.center = {0, LampHeight / 2, 0};
  const Color warm = Color::Hex(0xFFC888);
  // The light hangs on nightLights_ and not on the post, so that it goes with the night while the
  // post stays. It does not inherit the post's turn, so the head's position is worked out in world
  // space first.
  const Vec3 head = post.PointToWorld({0, LampHeight - 0.1f, 2.7f});
  Light& spot = nightLights_->AddChild("LampLight", head, Euler(90, 0, 0)).Add<Light>(Light::Kind::Spot, warm);
  // The lamp is 8.9 m up, so a range of 18 m meets the ground about 15.6 m out from the post's
  // head.
  spot.range = 2 * LampHeight;
  spot.spotAngle = 125;
  // Its glow fades with the camera's distance, and is not there at Low.
  auto& glow = spot.node.Add<NightFlaresHandler>();
  glow.customFlare = Flare::Style::Glow;
  glow.flareColor = warm;
  glow.flareRadius = 2.2f / 0.3f;
}

// A flare with no Light beside it, so it is seen but lights nothing around it. It draws no mast
// either: the caller chooses a point where something carries it.
void MapKit::NightFlare(Vec3 at, Color color, float size) {
  Flare& flare = nightLights_->AddChild("Beacon", at).Add<Flare>(color, size);
  flare.radiusPerMetre = 0.004f;  // Still a point of light far off.
  flare.brightness = 1.6f;
  flare.drawDistance = 900;
}

// Mast, collider and light are all given in world coordinates. The mast waits in detail_, so a
// FlushDetail with another placement than the identity would move it away from its lamp and
// collider.
void MapKit::Floodlight(Vec3 foot, Vec3 target) {
  const float height = foot.y + 22;
  detail_.Tint(Color::Hex(0x7A808A)).Cylinder(foot, {foot.x, height, foot.z}, 0.35f, 6);
  detail_.Tint(Color::Hex(0x3A3E46)).Box({foot.x, height + 1, foot.z}, {4, 2.4f, 0.5f});
  Solid({foot.x, foot.y + 3, foot.z}, {0.9f, 6, 0.9f}, Color::Hex(0x7A808A));
  const Vec3 lamp{foot.x, height + 1, foot.z};
  Node& beam = nightLights_->AddChild("Floodlight", lamp);
  beam.LookAt(target);
  Light& light = beam.Add<Light>(Light::Kind::Spot, Color::Hex(0xF0F4FF), 2.4f);
  // height includes foot.y. A mast on the ground gets 3 * 22 = 66 m.
  light.range = 3 * height;
  light.spotAngle = 90;
  for (const float x : {-1.2f, 0.f, 1.2f}) {
    beam.AddChild("Glare", {x, 0, 0.3f}).Add<Flare>(Color::Hex(0xF4F8FF), 2.6f);
  }
}

// The visible beam is a pale cone, not a light, so it brightens nothing it passes. Mesh and haze
// material are built on the first call and shared by all searchlights; a change to the haze shows
// on them all.
void MapKit::Searchlight(Vec3 foot, float min, float max, float speed) {
  static const MeshPtr beam = [] {
    MeshBuilder mesh;
    mesh.Tint(Color::Hex(0xB8C8FF, 0.3f)).Cone({0, 0, 0}, {0, 0, 260}, 0.6f, 9, 12);
    return mesh.Build();
  }();
  static const MaterialPtr haze = Material::Glow();
  detail_.Tint(Color::Hex(0x3A3E46)).Cylinder(foot, foot + Vec3(0, 1.2f, 0), 0.7f, 10);
  // Three nodes keep three turns apart: the pivot holds the random heading, Swing is left to the
  // sweep, and Beam holds the fixed tilt that points the cone, built along +z, straight up.
  Node& pivot = nightLights_->AddChild("Searchlight", foot + Vec3(0, 1.4f, 0), Euler(0, dice.Range(0.f, 180.f), 0));
  Node& swing = pivot.AddChild("Swing");
  auto& sweep = swing.Add<TokyoSpotLightMovment>();
  sweep.min = min;
  sweep.max = max;
  sweep.speed = dice.Chance(0.5f) ? speed : -speed;
  Node& head = swing.AddChild("Beam", {}, Euler(-90, 0, 0));
  head.Add<MeshRenderer>(beam, haze).castsShadow = false;
  auto& glare = head.Add<NightFlaresHandler>();
  glare.nightOnly = true;
  glare.customFlare = Flare::Style::Star;
  glare.flareColor = Color::Hex(0xDCE6FF);
  glare.flareRadius = 8;
}

// The face looks along local -z, so a board at yaw 0 is read by someone at a lower z looking
// towards +z. The posts go into detail_ in world coordinates, like a floodlight's mast.
void MapKit::Billboard(Vec2 foot, float yaw, Color neon) {
  constexpr float Width = 10, Height = 4, Clearance = 6;
  static const TexturePtr chevrons = ChevronTexture();
  const Quat turn = Euler(0, yaw, 0);
  const Vec3 base{foot.x, 0, foot.y};
  for (const float side : {-Width / 2 + 1, Width / 2 - 1}) {
    const Vec3 post = base + turn * Vec3(side, 0, 0);
    detail_.Tint(Color::Hex(0x5A606A)).Cylinder(post, post + Vec3(0, Clearance + Height / 2, 0), 0.22f, 8);
    // The drawn posts have no collider, and these boxes stop cars at their foot.
    Blocker(post + Vec3(0, 1.5f, 0), {0.5f, 3, 0.5f}, yaw);
  }
  Node& board = Group("Billboards").AddChild("Billboard", base + Vec3(0, Clearance + Height / 2, 0), turn);
  MeshBuilder back;
  back.Tint(Color::Hex(0x2A2C32)).Box({0, 0, 0.2f}, {Width, Height, 0.3f});
  board.Add<MeshRenderer>(back.Build(), plain_).drawDistance = 700;

  // The face scrolls its chevrons sideways, the frame glows on and off.
  MeshBuilder face;
  // A tile is as high as the face, 3.4 m, so one row of chevrons fills it with about 2.8 of them
  // across its 9.4 m.
  face.TileEvery(Height - 0.6f).Box({0, 0, 0}, {Width - 0.6f, Height - 0.6f, 0.02f});
  // The texture is shared by all boards, but the material is new for each one, as it carries the
  // board's own neon colour and its chevrons scroll.
  MaterialPtr ink = Material::Unlit(neon, chevrons);
  Node& screen = board.AddChild("Face", {0, 0, 0.04f});
  screen.Add<MeshRenderer>(face.Build(), ink).drawDistance = 700;
  screen.Add<RoadArrows>().scrollSpeed = 0.5f;
  MeshBuilder frame;
  for (const float y : {-Height / 2, Height / 2}) frame.Box({0, y, -0.02f}, {Width + 0.2f, 0.14f, 0.1f});
  for (const float x : {-Width / 2, Width / 2}) frame.Box({x, 0, -0.02f}, {0.14f, Height + 0.2f, 0.1f});
  Node& tube = board.AddChild("Neon");
  tube.Add<MeshRenderer>(frame.Build(), Material::Glow(neon)).drawDistance = 700;
  tube.Add<FlickerTexture>();
}

// center is the middle of the box, not its foot: a wall 3 m high on the ground needs y = 1.5. The
// bevel is only drawn, and the collider keeps the full corners.
void MapKit::Solid(Vec3 center, Vec3 size, Color color, float yaw, float bevel) {
  MeshBuilder mesh;
  mesh.Tint(color);
  if (bevel > 0)
    mesh.BevelledBox({}, size, bevel);
  else
    mesh.Box({}, size);
  batch_.Add(*mesh.Build(), plain_, Compose(center, Euler(0, yaw, 0)));
  Group("Solids").AddChild("Solid", center, Euler(0, yaw, 0)).Add<BoxCollider>().size = size;
}

// The collider without the drawn box, for things that are drawn by other means.
void MapKit::Blocker(Vec3 center, Vec3 size, float yaw) {
  Group("Solids").AddChild("Blocker", center, Euler(0, yaw, 0)).Add<BoxCollider>().size = size;
}

// Moves what detail_ has gathered into the batch. Sections map to materials by position: 0 plain,
// 1 walls with windows, 2 glowing. The placement applies to the whole lot, but not to colliders or
// lights, which are nodes already. Finish calls this for what is left, before the batch is built.
void MapKit::FlushDetail(const Mat4& placement) {
  if (detail_.IsEmpty()) return;
  batch_.Add(*detail_.Build(), {plain_, walls_, glowing_}, placement);
}

// foot is the middle of the low edge, and the ramp climbs along its local +z to the lip at
// `length`. Corners a and b are the low edge, d and c the lip, f and e the ground below it.
void MapKit::Ramp(Vec2 foot, float yaw, float length, float height, float width) {
  MeshBuilder mesh;
  const float w = width / 2;
  const Vec3 a{-w, 0, 0}, b{w, 0, 0}, c{w, height, length}, d{-w, height, length}, e{w, 0, length}, f{-w, 0, length};
  mesh.Tint(Color::Hex(0x3C3E44)).Quad(d, c, b, a);
  mesh.Tint(Color::Hex(0xE8B820)).Quad(c, d, f, e);
  mesh.Triangle(b, c, e);
  mesh.Triangle(a, f, d);
  mesh.Tint(Color::Hex(0x1C1C20));
  for (float z = 1; z < length; z += 2) {
    const float y = height * z / length + 0.02f;
    mesh.Quad({-w, y, z + 0.5f}, {-w + 0.5f, y, z + 0.5f}, {-w + 0.5f, y - 0.02f, z - 0.5f}, {-w, y - 0.02f, z - 0.5f});
  }
  MeshPtr wedge = mesh.Build();
  Node& ramp = Group(world::Ramps).AddChild("Ramp", {foot.x, 0, foot.y}, Euler(0, yaw, 0));
  auto& renderer = ramp.Add<MeshRenderer>(wedge, Material::Lit());
  renderer.materials[0]->twoSided = true;
  auto& shape = ramp.Add<MeshCollider>();
  shape.mesh = wedge;
  // The wedge has no hollows, so its convex hull has the same shape as the drawn mesh.
  shape.convex = true;
  // Over the lip, and far above it: a car that leaves it is already beyond its ground ray's reach.
  const float top = height + world::GroundRayLength + 1.5f;
  // The box covers the last 3 m before the lip, over the full width. It is centred at half its
  // height so that it starts at the ramp's base.
  Node& trigger = ramp.AddChild("RampTrigger", {0, top / 2, length - 1.5f});
  auto& zone = trigger.Add<BoxCollider>();
  zone.isTrigger = true;
  zone.size = {width, top, 3};
}

// Stacks stand 0.74 m apart, just over their width of 0.72 m: a wall of 3 m has five. They carry
// no colliders; one long box serves the row, so a car slides along it without catching on single
// stacks.
void MapKit::TyreWall(Vec2 a, Vec2 b) {
  const float length = Distance(a, b);
  const Vec2 step = (b - a) / length * 0.74f;
  for (int i = 0; i * 0.74f < length; ++i) {
    const Vec2 at = a + step * static_cast<float>(i);
    Node& stack = Group("TyreWalls").AddChild("Tyres", {at.x, 0, at.y});
    stack.Add<MeshRenderer>(tyres_, plain_).drawDistance = 250;
  }
  const Vec2 middle = (a + b) / 2.f;
  Node& wall = Group("TyreWalls").AddChild("TyreWall", {middle.x, 0.45f, middle.y}, Euler(0, YawOf(b - a), 0));
  // Half a step is added at both ends, since the first stack is centred on a and so reaches beyond
  // it.
  wall.Add<BoxCollider>().size = {0.74f, 0.9f, length + 0.74f};
}

// Samples `height` on a grid and uses one mesh for drawing and collision. height is also asked 1 m
// outside min and max, for the slopes, so it has to give sensible values there. top, the height at
// which the colour reaches `high`, must not be 0.
void MapKit::Terrain(Vec2 min, Vec2 max, float cell, const std::function<float(Vec2)>& height, Color low, Color high,
                     float top) {
  // Rounds down, so a remainder of less than a cell is left uncovered: 100 m with cells of 30
  // gives three columns and ends at 90. Choose a cell that divides both sides.
  const int columns = static_cast<int>((max.x - min.x) / cell), rows = static_cast<int>((max.y - min.y) / cell);
  MeshBuilder mesh;
  const auto at = [&](int column, int row) { return min + Vec2(column, row) * cell; };
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const Vec2 place = at(column, row);
      const float y = height(place);
      // The slope is taken across 2 m round the point, and the normal leans away from the climb:
      // ground rising 0.5 m per metre along x gives (-0.5, 1, 0) before scaling to length 1.
      const float slopeX = (height(place + Vec2(1, 0)) - height(place - Vec2(1, 0))) / 2;
      const float slopeZ = (height(place + Vec2(0, 1)) - height(place - Vec2(0, 1))) / 2;
      mesh.Tint(Lerp(low, high, std::clamp(y / top, 0.f, 1.f)));
      mesh.AddVertex({place.x, y, place.y}, Normalized(Vec3(-slopeX, 1, -slopeZ)), place / 8.f);
    }
  }
  // Vertices were added row by row with columns + 1 in each. This has to match the loops above, or
  // the triangles join the wrong points.
  const auto index = [&](int column, int row) { return static_cast<std::uint32_t>(row * (columns + 1) + column); };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      mesh.AddTriangle(index(column, row), index(column, row + 1), index(column + 1, row + 1));
      mesh.AddTriangle(index(column, row), index(column + 1, row + 1), index(column + 1, row));
    }
  }
  MeshPtr ground = mesh.Build();
  batch_.Add(*ground, plain_, Mat4(1), {.castsShadow = false, .layer = world::FarCullingLayer});
  Node& solid = Group("Ground").AddChild("Terrain");
  solid.SetLayer(world::FarCullingLayer);
  solid.Add<MeshCollider>().mesh = ground;
}

// The ellipsoid's centre is sunk by 15 % of the height, so a dune of height 10 stands 8.5 m above
// the ground and still spreads to nearly its full radii. The collider's node repeats the same
// offset.
void MapKit::Dune(Vec2 center, Vec2 radii, float height, Color color) {
  MeshBuilder mesh;
  mesh.Tint(color).Ellipsoid({0, 0, 0}, {radii.x, height, radii.y}, 18);
  MeshPtr dune = mesh.Build();
  const Mat4 placement = Compose({center.x, -height * 0.15f, center.y});
  batch_.Add(*dune, plain_, placement, {.castsShadow = true, .layer = world::FarCullingLayer});
  Node& ground = Group("Ground").AddChild("Dune", {center.x, -height * 0.15f, center.y});
  ground.SetLayer(world::FarCullingLayer);
  ground.Add<MeshCollider>().mesh = dune;
}

// The point is 0.6 m above y = 0. Place them before Bounds, which does not look again later.
void MapKit::SpawnPoint(Vec2 at, float yaw) {
  Group(world::SpawnPoints).AddChild("SpawnPoint", {at.x, 0.6f, at.y}, Euler(0, yaw, 0));
}

void MapKit::PoliceSpawnPoint(Vec2 at, float yaw) {
  // Kept in a group of its own, so Bounds never picks a police point as the place to return a car
  // to.
  Group(world::PoliceSpawnPoints).AddChild("PoliceSpawnPoint", {at.x, 0.6f, at.y}, Euler(0, yaw, 0));
}

void MapKit::RoadsideCamera(Vec3 at) { Group(world::FixedCameras).AddChild("FixedCamera", at); }

// The lens looks along local +z and the measured road lies on the -x side. At yaw 0 and x = 20 the
// gate spans x from -8 to 20.
void MapKit::SpeedCamera(Vec2 at, float yaw) {
  Node& cam = Group(world::SpeedCameras).AddChild("SpeedCam", {at.x, 0, at.y}, Euler(0, yaw, 0));
  MeshBuilder mesh;
  mesh.Tint(Color::Hex(0x8A9098)).Cylinder({0, 0, 0}, {0, 5.5f, 0}, 0.12f, 6);
  mesh.Tint(Color::Hex(0xE8E4DA)).BevelledBox({0, 5.6f, -0.3f}, {0.5f, 0.45f, 0.9f}, 0.05f);
  mesh.Tint(Color::Hex(0x20242C)).Box({0, 5.6f, 0.16f}, {0.3f, 0.25f, 0.05f});
  cam.Add<MeshRenderer>(mesh.Build(), plain_).drawDistance = 300;
  Node& flash = cam.AddChild("Flash", {0, 5.6f, 0.2f});
  flash.Add<Flare>(Color::Hex(0xFFFFFF), 3);
  auto& meter = cam.Add<SpeedCam>();
  meter.flash = flash;
  // Across the road on its left, up to 28 m out: a car passing through is measured.
  auto& gate = cam.Add<BoxCollider>();
  gate.isTrigger = true;
  gate.center = {-14, 2, 0};
  gate.size = {28, 4, 2};
}

// The node stands at y = 2 so that the 4 m box starts at the ground. BurnoutMarker relies on that
// height.
void MapKit::BurnoutZone(Vec2 center, Vec2 size) {
  Node& zone = Group(world::Zones).AddChild("BurnoutZone", {center.x, 2, center.y});
  zone.Add<BurnOutAreaTrigger>();
  auto& box = zone.Add<BoxCollider>();
  box.isTrigger = true;
  box.size = {size.x, 4, size.y};
  BurnoutMarker(zone);
}

// The marker is let down by 1.94 m from a zone 2 m up, which leaves its rings 0.06 m above the
// ground. Its sizes are fixed and do not follow those of the zone. Meshes and materials are shared
// by all markers.
void MapKit::BurnoutMarker(Node& zone) {
  // Two glowing rings on the ground that breathe against each other, and a flame that bobs and turns above them.
  static const MeshPtr ring = [] {
    MeshBuilder mesh;
    Path circle;
    // Runs to 48 inclusive: the last point falls on the first and closes the ring. Its radius is
    // 1, so the scales below read as metres.
    for (int i = 0; i <= 48; ++i) {
      const float angle = i * 2 * std::numbers::pi_v<float> / 48;
      circle.push_back({std::sin(angle), 0, std::cos(angle)});
    }
    mesh.Tube(circle, 0.04f, 4);
    return mesh.Build();
  }();
  static const MeshPtr flame = [] {
    MeshBuilder mesh;
    mesh.Sphere({0, 0, 0}, 0.45f, 10);
    mesh.Cone({0, 0.1f, 0}, {0, 1.4f, 0}, 0.44f, 0.02f, 10);
    mesh.Cone({0.28f, 0, 0}, {0.42f, 0.9f, 0}, 0.2f, 0.02f, 8);
    mesh.Cone({-0.28f, 0, 0}, {-0.42f, 0.9f, 0}, 0.2f, 0.02f, 8);
    return mesh.Build();
  }();
  static const MaterialPtr accent = Material::Glow(Color::Hex(0xF26522, 0.85f));
  static const MaterialPtr soft = Material::Glow(Color::Hex(0xFFA600, 0.6f));
  static const MaterialPtr fire = Material::Unlit(Color::Hex(0xF26522));
  Node& marker = zone.AddChild("BurnoutMarker", {0, -1.94f, 0});
  Node& outer = marker.AddChild("Outer");
  outer.Add<MeshRenderer>(ring, accent).drawDistance = 300;
  Node& inner = marker.AddChild("Inner");
  inner.Add<MeshRenderer>(ring, soft).drawDistance = 300;
  Node& icon = marker.AddChild("Icon");
  icon.Add<MeshRenderer>(flame, fire).drawDistance = 300;
  auto& breathing = marker.Add<TriggerAnimation>();
  breathing.outter = outer;
  breathing.inner = inner;
  breathing.icon = icon;
  breathing.outterSmall = {7, 1, 7};
  breathing.outterBig = {8.5f, 1.6f, 8.5f};
  breathing.innerBig = {5.5f, 1, 5.5f};
  breathing.innerSmall = {4.2f, 1, 4.2f};
  breathing.iconSmall = {0, 1.6f, 0};
  breathing.iconBig = {0, 2.4f, 0};
}

// Lays four trigger boxes round the play area, each starting at its edge and reaching 40 m out;
// the extra 80 m in length makes them overlap at the corners. Call it after the spawn points and
// before Finish, as AddHorizon reads the stored area.
void MapKit::Bounds(Vec2 min, Vec2 max) {
  playMin_ = min, playMax_ = max;
  const Ref<Node> points = scene.FindChild(world::SpawnPoints);
  const Vec2 middle = (min + max) / 2.f, span = max - min;
  const struct {
    Vec2 center, size;
  } walls[] = {{{min.x - 20, middle.y}, {40, span.y + 80}},
               {{max.x + 20, middle.y}, {40, span.y + 80}},
               {{middle.x, min.y - 20}, {span.x + 80, 40}},
               {{middle.x, max.y + 20}, {span.x + 80, 40}}};
  for (const auto& wall : walls) {
    Node& zone = Group(world::Zones).AddChild("OutOfBounds", {wall.center.x, 0, wall.center.y});
    auto& rule = zone.Add<BurnOutAreaTrigger>();
    rule.Destroyer = true;
    auto& box = zone.Add<BoxCollider>();
    box.isTrigger = true;
    // Centred on y = 0, so it reaches from -100 to 100 and also catches a car that has dropped
    // below the ground.
    box.size = {wall.size.x, 200, wall.size.y};
    // The spawn point nearest the wall.
    Ref<Node> nearest;
    // Distances are measured on the ground to the middle of the wall, not to its nearest part. On
    // a tie the first point wins. With no spawn points the list is empty and the rule gets an
    // empty reference.
    for (const Ref<Node>& point : points ? points->Children() : std::vector<Ref<Node>>{}) {
      const Vec3 p = point->LocalPosition();
      if (!nearest || Distance(Vec2(p.x, p.z), wall.center) <
                          Distance(Vec2(nearest->LocalPosition().x, nearest->LocalPosition().z), wall.center)) {
        nearest = point;
      }
    }
    rule.spawnPoint = nearest;
  }
}

// The loop is closed: the last point leads back to the first. A second call adds its waypoints to
// the same route.
void MapKit::PatrolLoop(const std::vector<Vec2>& loop) {
  // The streets the police find their way through: the roads, wide enough for a car. Not up the kerbs: a way across
  // the pavements cuts the corners between the buildings, too sharp to take at a chase's speed.
  auto& streets = scene.FindOrAdd<NavMeshSurface>();
  // maxClimb of 0.1 is below the pavement's 0.14, which keeps the routes on the street. cellHeight
  // has to stay fine enough to tell those two heights apart.
  streets.settings = {
      .agentRadius = 1.5f, .agentHeight = 1.5f, .maxClimb = 0.1f, .maxSlope = 20, .cellSize = 1, .cellHeight = 0.05f};
  auto& route = Group("AIWaypoints").FindOrAdd<VKT_AIWaypointsContainer>();
  // A point every 50 m or so, so that a car joins the loop near where it stands. The points lie between the
  // crossings, where the road is plain: not on a roundabout's island, up which no way leads.
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec2 from = loop[i], to = loop[(i + 1) % loop.size()];
    // At least one point per stretch, even a short one. A stretch of 120 m gets two steps, and the
    // half step below puts them at 30 and 90 m, away from the corners.
    const int steps = std::max(1, static_cast<int>(Length(to - from) / 50));
    for (int k = 0; k < steps; ++k) {
      const Vec2 at = Lerp(from, to, (static_cast<float>(k) + 0.5f) / static_cast<float>(steps));
      route.waypoints.push_back(route.node.AddChild("Waypoint", {at.x, 0.5f, at.y}));
    }
  }
}

// Adds one closed lane with its cars. The first call also sets the police route, unless PatrolLoop
// has already been called with another.
void MapKit::Traffic(std::vector<Vec2> loop, int cars, float speed) {
  // The police patrol the first traffic lane of a map.
  if (!scene.FindChild("AIWaypoints")) PatrolLoop(loop);
  Node& lane = Group("Traffic").AddChild("TrafficPath");
  auto& path = lane.Add<TrafficPath>();
  for (const Vec2 point : loop) path.points.push_back({point.x, 0, point.y});
  const float length = path.Length();
  const auto& models = AllCars();
  for (int i = 0; i < cars; ++i) {
    // traffic_ runs on from lane to lane, so a new lane does not begin with the same cars. Steps
    // of 7 mix the models: with ten of them the picks are 3, 0, 7, 4 and so on. A model count
    // divisible by 7 would make some never appear.
    const CarSpec& model = models[(traffic_++ * 7 + 3) % models.size()];
    Node& car = lane.AddChild("TrafficCar");
    // Past a few dozen metres a traffic car is the one light mesh of its kind.
    Node& far = car.AddChild("Far");
    far.Add<MeshRenderer>(FarModelOf(model), FarMaterials(StockPaint(model)));
    car.Add<DetailLevels>().levels = {{AddDisplayCar(car, model), 70}, {far, Infinity}};
    car.Add<BlobShadow>().size = {model.design.width + 0.5f, model.design.length + 0.4f};
    // Kinematic, because the driver moves the car along its path and forces must not push it off.
    car.Add<Rigidbody>().isKinematic = true;
    auto& body = car.Add<BoxCollider>();
    body.size = {model.design.width, 1.3f, model.design.length};
    body.center = {0, 0.75f, 0};
    car.Add<TrafficFlares>().extents = {model.design.width / 2, 0.7f, model.design.length / 2};
    auto& driver = car.Add<StreetTrafficCar>();
    driver.path = path;
    driver.speed = speed * dice.Range(0.8f, 1.15f);
    // Spreads the cars evenly at the start: four on 600 m begin at 0, 150, 300 and 450. The speeds
    // differ, from 0.8 to 1.15 times the given one.
    driver.distance = length * i / cars;
    driver.length = model.design.length;
  }
}

// Draws what lies beyond the playable ground, hills or a city, without colliders. It needs roads_
// and the play area complete, so Finish runs it after the map is laid out.
void MapKit::AddHorizon(float radius) {
  MeshBuilder mesh;
  // The land runs on to the hills, below the playable ground.
  mesh.Tint(style_.ground);
  Flat(mesh, {0, 0}, Vec2(2.2f * radius), -0.08f);
  mesh.Tint(style_.horizon);
  if (!style_.skyline) {
    // One hill every 5 degrees. At a radius of 1000 m they are about 87 m apart with feet at least
    // 120 m in radius, so they merge into one ridge.
    for (int i = 0; i < 72; ++i) {
      const float angle = Radians(i * 5.f), r = radius * dice.Range(0.92f, 1.05f);
      const Vec3 at{std::cos(angle) * r, 0, std::sin(angle) * r};
      mesh.Cone(at, at + Vec3(0, dice.Range(40.f, 120.f), 0), dice.Range(120.f, 220.f), 8, 7);
    }
    batch_.Add(*mesh.Build(), far_, Mat4(1), {.castsShadow = false});
    return;
  }
  // A city runs on past where one can drive: low blocks round its edge, then a skyline in two rows, close enough
  // to stand shoulder to shoulder. Nothing stands where one can drive, nor on a road that leads out.
  const auto onARoad = [this](Vec2 at, float clearance) {
    return std::ranges::any_of(roads_, [&](const std::pair<Vec2, Vec2>& road) {
      const Vec2 along = road.second - road.first;
      // Finds the nearest point of the road's middle line, with t held between its two ends. The
      // lower limit on the divisor avoids 0 / 0 for a road whose ends coincide.
      const float t = Clamp01(Dot(at - road.first, along) / std::max(Dot(along, along), 1e-3f));
      return Distance(at, road.first + along * t) < clearance;
    });
  };
  struct Ring {
    float from, to;     ///< Of the radius.
    int count;          ///< Round the whole circle.
    float low, high;    ///< Heights, metres.
    float tall;         ///< The share of towers, up to three times as high.
    float least, most;  ///< Widths, metres.
  };
  for (const Ring& ring : {Ring{0.66f, 0.8f, 160, 8, 22, 0, 24, 48}, Ring{0.93f, 1.02f, 150, 30, 80, 0.3f, 40, 80},
                           Ring{1.06f, 1.14f, 110, 50, 120, 0.35f, 50, 90}}) {
    for (int i = 0; i < ring.count; ++i) {
      // The shift is at most 0.3 of a slot either way, so neighbours keep their order and at least
      // 0.4 of a slot between their middles.
      const float angle = Radians(360.f * (i + dice.Range(-0.3f, 0.3f)) / ring.count);
      const float r = radius * dice.Range(ring.from, ring.to);
      const Vec2 foot{std::cos(angle) * r, std::sin(angle) * r};
      const float width = dice.Range(ring.least, ring.most), depth = dice.Range(ring.least, ring.most);
      const float clearance = std::max(width, depth);
      // The play area is widened by the block's longer side, so that a block whose middle is
      // outside cannot reach in.
      const bool inPlay = foot.x > playMin_.x - clearance && foot.x < playMax_.x + clearance &&
                          foot.y > playMin_.y - clearance && foot.y < playMax_.y + clearance;
      if (inPlay || onARoad(foot, clearance)) continue;
      float height = dice.Range(ring.low, ring.high);
      if (dice.Chance(ring.tall)) height *= dice.Range(1.8f, 3.f);
      mesh.Box({foot.x, height / 2, foot.y}, {width, height, depth});
    }
  }
  batch_.Add(*mesh.Build(), walls_, Mat4(1), {.castsShadow = false});
}

// Sets up day and night side by side and gives both to ChangeTime. The materials listed as
// emissive are the shared ones, so a change there reaches all windows and lamp heads at once.
void MapKit::AddLooks() {
  const Lighting day = Lighting::Named(style_.day), night = Lighting::Named(style_.night);
  Node& lighting = scene.AddChild("Lighting");
  lighting.Add<Environment>(day);
  Light& sun = day.AddSun(lighting);
  Light& moon = night.AddSun(lighting);
  sun.node.name = "Sun";
  moon.node.name = "Moon";

  auto& looks = lighting.Add<ChangeTime>();
  looks.DaySky = day.sky;
  looks.NightSky = night.sky;
  looks.DayObj = {sun.node};
  looks.NightObj = {moon.node, nightLights_};
  looks.EmmisiveMats = {walls_, glass_, glowing_};
  looks.dayGradient = {day.ambient.sky, day.ambient.equator, day.ambient.ground};
  looks.nightGradient = {night.ambient.sky, night.ambient.equator, night.ambient.ground};

  // Fog thickens from the style's one density: 0.002 by day gives 0.0026 at night and 0.005 in
  // rain.
  auto& haze = lighting.Add<SceneQualityManager>();
  haze.useDayNight = true;
  haze.dayFogColor = day.fog.color;
  haze.dayFogDensity = style_.fogDensity;
  haze.nightFogColor = night.fog.color;
  haze.nightFogDensity = style_.fogDensity * 1.3f;
  haze.rainFogColor = Lighting::Named("RainyDay").fog.color;
  haze.rainNightFogColor = Lighting::Named("RainyNight").fog.color;
  haze.rainFogDensity = style_.fogDensity * 2.5f;
}

// The order matters: the horizon and the remaining detail have to be in batch_ before it is built,
// since geometry added later would not be in the scenery. Call it once, after everything else.
void MapKit::Finish(Vec3 eye, Vec3 target, float horizonRadius) {
  AddHorizon(horizonRadius);
  FlushDetail();
  batch_.Build(Group("Scenery"));
  AddLooks();

  Node& camera = scene.AddChild("Camera", eye);
  camera.tag = Camera::MainTag;
  camera.LookAt(target);
  // Light shafts and road reflectors at High only, and the props from Medium up.
  camera.Add<VolumetricImageEffect>();
  auto& levels = scene.AddChild("AutoMobileShaderSwitch").Add<AutoMobileShaderSwitch>();
  levels.replacements = {{Material::Shading::Glossy, Material::Shading::Lit}};
  // Both groups are optional and are looked up by name, so a map has to create them before Finish.
  if (const Ref<Node> reflectors = scene.FindChild("Reflectors")) levels.highQualityElements.push_back(reflectors);
  if (const Ref<Node> props = scene.FindChild("Props")) levels.mediumQualityElements.push_back(props);
  // The farthest skyline row stands at up to 1.14 radii, which leaves about a quarter of a radius
  // for a camera away from the centre.
  camera.Add<Camera>().farClip = horizonRadius * 1.4f;

  const Lighting rainyDay = Lighting::Named("RainyDay"), rainyNight = Lighting::Named("RainyNight");
  auto& weather = camera.Add<StartWeather>();
  weather.rainSkybox = rainyDay.sky;
  weather.rainSkyboxNight = rainyNight.sky;
  weather.rainLight = rainyDay;
  weather.rainLightNight = rainyNight;
  // These two nodes carry just a rotation, the direction of the light in rain.
  weather.rainSunTransform = scene.AddChild("RainSun", {}, rainyDay.sunRotation);
  weather.rainMoonTransform = scene.AddChild("RainMoon", {}, rainyNight.sunRotation);
  // plain_ is shared by pavements, markings and solids, so wetness shows on them as well as on the
  // road.
  weather.wetMaterials = {asphalt_, plain_};
  weather.weather = Template("Rain", [](Node& rain) {
    Node& emitter = rain.AddChild("Emitter");
    auto& box = emitter.Add<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(0.5f);
    emitter.Add<ParticleSystem>(ParticleSettings::Rain());
  });
}

}  // namespace tavix::content
