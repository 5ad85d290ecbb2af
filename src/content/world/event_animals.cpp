/*
 * Builds the event's sheep from simple solids and sets up the spawner that hands them out.
 * BuildSheep assembles the body, the animated limbs and two hidden extras, then gives
 * SheepMovement its references to them. AddEventSpawner wraps that builder in a template and turns
 * a list of ground points into spawn areas. AlongGrid and Across produce such lists, with the y of
 * each Vec2 standing for world z.
 */
#include "content/world/event_animals.h"

#include "content/makers/mesh_builder.h"
#include "game/playscene/event/event_objects_spawner.h"
#include "game/playscene/event/sheep_movement.h"
#include "game/world/world_marks.h"
#include "platform/collider.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"

namespace tavix::content {
namespace {

MeshPtr Wool() {
  MeshBuilder mesh;
  mesh.Tint(Color::Hex(0xF2EEE4));
  mesh.Ellipsoid({0, 0.78f, 0}, {0.38f, 0.34f, 0.6f}, 14);
  for (const Vec3 tuft : {Vec3(0.2f, 1.02f, 0.25f), {-0.2f, 1.02f, -0.1f}, {0.05f, 1.05f, -0.35f}, {0, 0.98f, 0.45f}}) {
    mesh.Sphere(tuft, 0.17f, 8);
  }
  return mesh.Build();
}

// Modelled around its own origin and reaching forward along +z, so that the head node can turn
// without moving the body.
MeshPtr Head() {
  MeshBuilder mesh;
  mesh.Tint(Color::Hex(0x2A2622)).Ellipsoid({0, 0, 0.14f}, {0.13f, 0.15f, 0.2f}, 10);
  mesh.Tint(Color::Hex(0x2A2622)).Ellipsoid({0.15f, 0.06f, 0.08f}, {0.09f, 0.03f, 0.05f}, 6);
  mesh.Tint(Color::Hex(0x2A2622)).Ellipsoid({-0.15f, 0.06f, 0.08f}, {0.09f, 0.03f, 0.05f}, 6);
  mesh.Tint(Color::Hex(0xF2EEE4)).Sphere({0, 0.13f, 0.02f}, 0.1f, 8);
  mesh.Tint(Color::Hex(0xF8F4E0)).Sphere({0.07f, 0.05f, 0.28f}, 0.025f, 6);
  mesh.Tint(Color::Hex(0xF8F4E0)).Sphere({-0.07f, 0.05f, 0.28f}, 0.025f, 6);
  return mesh.Build();
}

MeshPtr Leg() {
  MeshBuilder mesh;
  // The leg hangs down from its origin, so turning the node swings it from the hip. Hips at 0.5
  // and a length of 0.5 put the foot at height 0.
  mesh.Tint(Color::Hex(0x2A2622)).Cylinder({0, 0, 0}, {0, -0.5f, 0}, 0.05f, 6);
  return mesh.Build();
}

void BuildSheep(Node& root) {
  // The statics are made on the first call and shared by later sheep.
  static const MaterialPtr lit = Material::Lit();
  static const MaterialPtr glow = Material::Glow(Color::Hex(0xFFD86A, 0.55f));
  static const MaterialPtr gold = Material::Paint(Color::Hex(0xF2B632), 0.8f, 0.9f);
  static const MeshPtr wool = Wool(), head = Head(), leg = Leg();
  root.tag = world::CharacterTag;
  auto& body = root.Add<Rigidbody>();
  body.mass = 1;
  // The body may still turn about the vertical axis, but cannot tip over.
  body.constraints = FreezeRotationX | FreezeRotationZ;
  auto& box = root.Add<BoxCollider>();
  box.size = {0.8f, 1.1f, 1.3f};
  box.center = {0, 0.6f, 0};

  Node& model = root.AddChild("SheepModel");
  model.Add<MeshRenderer>(wool, lit).drawDistance = 300;
  Node& headNode = model.AddChild("Head", {0, 0.92f, 0.62f});
  headNode.Add<MeshRenderer>(head, lit).drawDistance = 300;
  auto& gait = model.Add<AnimalGait>();
  gait.head = headNode;
  // Both arrays run front left, front right, back left, back right; keep them in step or the gait
  // moves the wrong leg.
  Ref<Node>* legs[] = {&gait.frontLeft, &gait.frontRight, &gait.backLeft, &gait.backRight};
  const Vec3 hips[] = {{-0.2f, 0.5f, 0.35f}, {0.2f, 0.5f, 0.35f}, {-0.2f, 0.5f, -0.35f}, {0.2f, 0.5f, -0.35f}};
  for (int i = 0; i < 4; ++i) {
    Node& limb = model.AddChild("Leg", hips[i]);
    limb.Add<MeshRenderer>(leg, lit).drawDistance = 200;
    *legs[i] = limb;
  }

  MeshBuilder halo;
  halo.Sphere({0, 0.8f, 0}, 1.2f, 14);
  Node& glowNode = root.AddChild("Glow");
  auto& glowRenderer = glowNode.Add<MeshRenderer>(halo.Build(), glow);
  glowRenderer.castsShadow = false;
  glowNode.SetActive(false);

  MeshBuilder coin;
  coin.Tint(Color::Hex(0xF2B632)).Cylinder({0, 2, -0.06f}, {0, 2, 0.06f}, 0.45f, 20);
  // The inner disc is 0.01 proud of the rim on both faces, so the two surfaces don't flicker into
  // each other.
  coin.Tint(Color::Hex(0xFFE08A)).Cylinder({0, 2, -0.07f}, {0, 2, 0.07f}, 0.3f, 20);
  Node& coinNode = root.AddChild("Coin");
  coinNode.Add<MeshRenderer>(coin.Build(), gold);
  coinNode.SetActive(false);

  auto& sheep = root.Add<SheepMovement>();
  sheep.SheepModel = model;
  sheep.Glow = glowNode;
  sheep.Coin = coinNode;
  // The rays see what stands in the way, not the ground they walk on.
  sheep.layerMask = Physics::DefaultCasts & ~MaskOf(world::FarCullingLayer);
}

}  // namespace

// Starts half a spacing in from the edge. With half 100, pitch 100 and spacing 50, three lines
// each way carry points at -75, -25, 25 and 75: 24 in all. A point where two lines cross is listed
// twice. Both steps must be above zero, or the loops don't end.
std::vector<Vec2> AlongGrid(float half, float pitch, float spacing) {
  std::vector<Vec2> points;
  for (float line = -half; line <= half; line += pitch) {
    for (float t = -half + spacing / 2; t < half; t += spacing) {
      points.emplace_back(line, t);
      points.emplace_back(t, line);
    }
  }
  return points;
}

// Both ends count: 0 to 100 by 50 gives three values a side, nine points. A max below min gives an
// empty list; spacing must be above zero.
std::vector<Vec2> Across(Vec2 min, Vec2 max, float spacing) {
  std::vector<Vec2> points;
  for (float x = min.x; x <= max.x; x += spacing) {
    for (float z = min.y; z <= max.y; z += spacing) points.emplace_back(x, z);
  }
  return points;
}

void AddEventSpawner(Node& scene, const std::vector<Vec2>& areas, float offsets, float height) {
  Node& holder = scene.AddChild("EventSpawnPoints");
  Node& spawnerNode = scene.AddChild("EventObjectsSpawner");
  auto& spawner = spawnerNode.Add<EventObjectsSpawner>();
  spawner.ObjectToBeSpawned = Template("Sheep", BuildSheep);
  spawner.PrePooledObjectsCount = 15;
  for (const Vec2 at : areas) {
    auto& area = holder.AddChild("SpawnPoint", {at.x, height, at.y}).Add<SpawnPoint>();
    // One value serves both axes, so the areas are square.
    area.XOffset = area.ZOffset = offsets;
    spawner.SpawnPoints.push_back(area);
  }
}

}  // namespace tavix::content
