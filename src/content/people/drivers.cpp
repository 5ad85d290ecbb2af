#include "content/people/drivers.h"

#include <string>

#include "content/makers/mesh_builder.h"
#include "game/playscene/character/character_animator.h"
#include "game/playscene/character/character_controller.h"
#include "game/shell/records/driver_save_data.h"
#include "game/vehicle/networked/vkt_enter_exit_player.h"
#include "platform/collider.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"

namespace tavix::content {
namespace {

struct Outfit {
  Color skin, hair, top, legs, shoes;
  bool thobe;
};

Node& Part(Node& parent, const char* name, Vec3 at, MeshBuilder& mesh) {
  static const MaterialPtr cloth = Material::Lit();
  Node& part = parent.AddChild(name, at);
  auto& renderer = part.Add<MeshRenderer>(mesh.Build(), cloth);
  renderer.drawDistance = 150;
  return part;
}

/// A leg hanging from its hip joint at the origin: thigh, shin and shoe, 0.9 m long.
MeshBuilder Leg(const Outfit& o) {
  MeshBuilder mesh;
  if (o.thobe) {
    mesh.Tint(o.skin).Cylinder({0, -0.55f, 0}, {0, -0.86f, 0}, 0.045f, 8);
  } else {
    mesh.Tint(o.legs).Cone({0, 0, 0}, {0, -0.84f, 0}, 0.085f, 0.06f, 10);
  }
  mesh.Tint(o.shoes).BevelledBox({0, -0.88f, 0.04f}, {0.11f, 0.07f, 0.26f}, 0.02f);
  return mesh;
}

/// An arm hanging from its shoulder at the origin, 0.68 m long.
MeshBuilder Arm(const Outfit& o) {
  MeshBuilder mesh;
  mesh.Tint(o.top).Cone({0, 0.02f, 0}, {0, o.thobe ? -0.56f : -0.24f, 0}, 0.065f, 0.055f, 10);
  if (!o.thobe) mesh.Tint(o.skin).Cone({0, -0.24f, 0}, {0, -0.58f, 0}, 0.045f, 0.038f, 8);
  mesh.Tint(o.skin).Ellipsoid({0, -0.64f, 0}, {0.045f, 0.07f, 0.03f}, 8);
  return mesh;
}

void Build(Node& root, const Outfit& o) {
  root.tag = "Character";
  auto& body = root.Add<Rigidbody>();
  body.mass = 70;
  body.constraints = FreezeRotation;
  body.interpolation = Interpolation::Interpolate;
  auto& capsule = root.Add<CapsuleCollider>();
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  capsule.center = {0, 0.9f, 0};
  root.Add<CharacterController>();
  root.Add<VKTEnterExitPlayer>();

  Node& model = root.AddChild("Model");
  MeshBuilder torso;
  if (o.thobe) {
    // The robe falls from the shoulders to the ankles, over the hips.
    torso.Tint(o.top).Lathe({{0.19f, -0.88f}, {0.2f, -0.4f}, {0.18f, 0}, {0.19f, 0.35f}, {0.16f, 0.5f}}, 18);
    torso.Tint(Color::Hex(0xE6E2D8)).Box({0, 0.36f, 0.165f}, {0.02f, 0.2f, 0.01f});
  } else {
    torso.Tint(o.legs).Cone({0, -0.08f, 0}, {0, 0.06f, 0}, 0.17f, 0.165f, 14);
    torso.Tint(o.top).Lathe({{0.165f, 0.04f}, {0.17f, 0.3f}, {0.2f, 0.45f}, {0.15f, 0.52f}}, 16);
  }
  Node& hips = Part(model, "Hips", {0, 0.95f, 0}, torso);

  MeshBuilder head;
  head.Tint(o.skin).Cylinder({0, 0.5f, 0}, {0, 0.6f, 0}, 0.05f, 8);
  head.Tint(o.skin).Ellipsoid({0, 0.7f, 0.01f}, {0.095f, 0.12f, 0.105f}, 14);
  head.Tint(Color::Hex(0x1A1410)).Box({-0.035f, 0.72f, 0.1f}, {0.022f, 0.014f, 0.01f});
  head.Tint(Color::Hex(0x1A1410)).Box({0.035f, 0.72f, 0.1f}, {0.022f, 0.014f, 0.01f});
  if (o.thobe) {
    // A white headscarf under a black cord, hanging to the shoulders.
    head.Tint(Color::Hex(0xF6F6F2)).Cone({0, 0.8f, -0.01f}, {0, 0.5f, -0.05f}, 0.115f, 0.2f, 16);
    head.Tint(Color::Hex(0x16161A)).Cylinder({0, 0.79f, -0.01f}, {0, 0.815f, -0.01f}, 0.118f, 16);
  } else {
    head.Tint(o.hair).Ellipsoid({0, 0.76f, -0.01f}, {0.1f, 0.075f, 0.105f}, 14);
  }
  Node& headNode = Part(hips, "Head", {0, 0, 0}, head);

  MeshBuilder leg = Leg(o);
  MeshPtr legMesh = leg.Build();
  MeshBuilder arm = Arm(o);
  MeshPtr armMesh = arm.Build();
  static const MaterialPtr cloth = Material::Lit();
  const auto limb = [](Node& parent, const char* name, Vec3 at, const MeshPtr& mesh) -> Node& {
    Node& part = parent.AddChild(name, at);
    part.Add<MeshRenderer>(mesh, cloth).drawDistance = 150;
    return part;
  };
  Node& leftLeg = limb(model, "LeftLeg", {-0.1f, 0.9f, 0}, legMesh);
  Node& rightLeg = limb(model, "RightLeg", {0.1f, 0.9f, 0}, legMesh);
  Node& leftArm = limb(hips, "LeftArm", {-0.23f, 0.46f, 0}, armMesh);
  Node& rightArm = limb(hips, "RightArm", {0.23f, 0.46f, 0}, armMesh);

  auto& animator = model.Add<CharacterAnimator>();
  animator.model = model;
  animator.hips = hips;
  animator.head = headNode;
  animator.leftLeg = leftLeg;
  animator.rightLeg = rightLeg;
  animator.leftArm = leftArm;
  animator.rightArm = rightArm;
}

}  // namespace

void RegisterDrivers() {
  static const Outfit casual{Color::Hex(0xC89070), Color::Hex(0x2A1C14), Color::Hex(0x2E6FB0),
                             Color::Hex(0x2C3444), Color::Hex(0xEDEDED), false};
  static const Outfit thobe{Color::Hex(0xB88060), Color::Hex(0x1A1410), Color::Hex(0xF8F8F4),
                            Color::Hex(0xF8F8F4), Color::Hex(0x6A4A30), true};
  Resources::RegisterTemplate(std::string("Drivers/") + DriverNames[0], [](Node& root) { Build(root, casual); });
  Resources::RegisterTemplate(std::string("Drivers/") + DriverNames[1], [](Node& root) { Build(root, thobe); });
}

}  // namespace tavix::content
