/*
 * Builds roadside props out of tinted primitives and places them in a scene, singly or evenly
 * along a line. A kind's mesh is built once and then shared by its props, as are the materials.
 * Placed nodes hang under a holder that is found by name or created when absent, so repeated calls
 * fill the same one.
 */
#include "content/world/props.h"

#include <algorithm>

#include "content/makers/mesh_builder.h"
#include "game/world/destructable.h"
#include "game/world/reflectors.h"
#include "platform/collider.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"

namespace tavix::content {
namespace {

struct Look {
  MeshPtr mesh;
  Vec3 size;  ///< Of the collider, standing on the foot.
  float mass;
};

// The foot is at the origin, and the size is written by hand, so a change to a mesh needs a
// matching change to its size.
Look LookOf(PropKind kind) {
  MeshBuilder mesh;
  switch (kind) {
    case PropKind::Cone:
      mesh.Tint(Color::Hex(0x2A2A2E)).Box({0, 0.02f, 0}, {0.42f, 0.04f, 0.42f});
      mesh.Tint(Color::Hex(0xF06018)).Cone({0, 0.04f, 0}, {0, 0.3f, 0}, 0.17f, 0.11f);
      mesh.Tint(Color::Hex(0xF4F4F0)).Cone({0, 0.3f, 0}, {0, 0.45f, 0}, 0.11f, 0.075f);
      mesh.Tint(Color::Hex(0xF06018)).Cone({0, 0.45f, 0}, {0, 0.72f, 0}, 0.075f, 0.02f);
      return {mesh.Build(), {0.42f, 0.72f, 0.42f}, 1};
    case PropKind::Sign:
      mesh.Tint(Color::Hex(0x9098A0)).Cylinder({0, 0, 0}, {0, 2.2f, 0}, 0.04f, 6);
      mesh.Tint(Color::Hex(0xF4F4F0)).Cylinder({0, 2.1f, -0.03f}, {0, 2.1f, 0.03f}, 0.36f, 16);
      // Disc, red face and bar reach z = -0.03, -0.04 and -0.05 in turn, so no two faces share a
      // plane and the sign reads from the -z side.
      mesh.Tint(Color::Hex(0xC8302C)).Cylinder({0, 2.1f, -0.04f}, {0, 2.1f, -0.02f}, 0.3f, 16);
      mesh.Tint(Color::Hex(0xF4F4F0)).Box({0, 2.1f, -0.045f}, {0.42f, 0.09f, 0.01f});
      return {mesh.Build(), {0.72f, 2.5f, 0.2f}, 1.2f};
    case PropKind::LampPost:
      mesh.Tint(Color::Hex(0x5A606A)).Cylinder({0, 0, 0}, {0, 4, 0}, 0.06f, 6);
      mesh.Tint(Color::Hex(0x5A606A)).Box({0, 4.02f, 0.25f}, {0.1f, 0.06f, 0.6f});
      mesh.Tint(Color::Hex(0xFFE2B0)).Box({0, 3.96f, 0.5f}, {0.22f, 0.08f, 0.3f});
      return {mesh.Build(), {0.3f, 4.1f, 0.3f}, 1.5f};
  }
  return {};
}

// The kind is the index, so the array must keep the order of PropKind.
const Look& Shared(PropKind kind) {
  static const Look looks[] = {LookOf(PropKind::Cone), LookOf(PropKind::Sign), LookOf(PropKind::LampPost)};
  return looks[static_cast<int>(kind)];
}

Node& Props(Node& scene) {
  const Ref<Node> found = scene.FindChild("Props");
  return found ? *found : scene.AddChild("Props");
}

}  // namespace

Node& Prop(Node& scene, PropKind kind, Vec2 foot, float yaw) {
  static const MaterialPtr paint = Material::Lit();
  const Look& look = Shared(kind);
  Node& prop = Props(scene).AddChild("Prop", {foot.x, 0, foot.y}, Euler(0, yaw, 0));
  prop.tag = Destructable::PropTag;
  auto& renderer = prop.Add<MeshRenderer>(look.mesh, paint);
  renderer.drawDistance = 300;
  // Resting: a kinematic trigger, until a car comes through.
  auto& body = prop.Add<Rigidbody>();
  body.mass = look.mass;
  body.isKinematic = true;
  auto& box = prop.Add<BoxCollider>();
  box.size = look.size;
  // Raised by half the height so that the box stands on the foot: 0.36 for a cone of 0.72.
  box.center = {0, look.size.y / 2, 0};
  box.isTrigger = true;
  prop.Add<Destructable>();
  return prop;
}

void ConeRow(Node& scene, Vec2 a, Vec2 b, float every) {
  // Counts gaps, not cones, and rounds down: 10 metres at every 3 give 3 gaps of 3.33 and 4 cones.
  // A row shorter than `every` still gets a cone at both ends.
  const int count = std::max(1, static_cast<int>(Length(b - a) / every));
  for (int i = 0; i <= count; ++i) Prop(scene, PropKind::Cone, Lerp(a, b, static_cast<float>(i) / count));
}

void ReflectorRow(Node& scene, Vec2 a, Vec2 b, float every) {
  // A tiny amber glare, scaled up by the car's approach: 40 times as large straight ahead and close by.
  static const MeshPtr glare = [] {
    MeshBuilder mesh;
    mesh.Tint(Color::Hex(0xFFB640)).Box({0, 0.03f, 0}, {0.03f, 0.03f, 0.004f});
    return mesh.Build();
  }();
  static const MaterialPtr glow = Material::Glow();
  const Ref<Node> found = scene.FindChild("Reflectors");
  Node& holder = found ? *found : scene.AddChild("Reflectors");
  const Vec2 along = b - a;
  const int count = std::max(1, static_cast<int>(Length(along) / every));
  // Turns the box's thin z side along the row, so that its wider face looks down the road.
  const Quat across = LookRotation(Vec3(along.x, 0, along.y));
  for (int i = 0; i <= count; ++i) {
    const Vec2 at = Lerp(a, b, static_cast<float>(i) / count);
    Node& reflector = holder.AddChild("Reflector", {at.x, 0.02f, at.y}, across);
    auto& renderer = reflector.Add<MeshRenderer>(glare, glow);
    renderer.castsShadow = false;
    reflector.Add<Reflectors>();
  }
}

}  // namespace tavix::content
