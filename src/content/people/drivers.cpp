/*
 * Builds the two driver characters and the head items they can wear. RegisterDrivers ties each
 * name to an Outfit, and Build turns an empty node into the character: physics and control on the
 * root, the drawn parts under a "Model" child, and the animator on that child.
 * DriverModificationBuilder gets handles to the parts that change their look, the animator to
 * those that move. The shapes of a limb are measured from its joint, so that turning its node
 * swings it.
 */
#include "content/people/drivers.h"

#include <memory>
#include <string>

#include "content/makers/mesh_builder.h"
#include "game/garage/wardrobe.h"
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

constexpr int OutfitCount = 4;  ///< As many as the wardrobe offers.

/// A cloth over the crown, falling behind and beside the face, held by a black cord.
void Headdress(MeshBuilder& m, Color cloth) {
  m.Tint(cloth).Box({0, 1.71f, -0.01f}, {0.31f, 0.08f, 0.3f});
  m.Tint(cloth).Box({0, 1.47f, -0.13f}, {0.34f, 0.42f, 0.06f});
  m.Tint(cloth).Box({-0.15f, 1.5f, 0}, {0.03f, 0.36f, 0.26f});
  m.Tint(cloth).Box({0.15f, 1.5f, 0}, {0.03f, 0.36f, 0.26f});
  m.Tint(Color::Hex(0x151515)).Box({0, 1.76f, -0.01f}, {0.29f, 0.04f, 0.28f});
}

// The colours only tint; `thobe` changes the shapes: a robe instead of shirt and trousers, long
// sleeves, bare ankles, and the other set of head items.
struct Outfit {
  Color skin, hair, top, legs, shoes;
  bool thobe;
};

/// Slot 0 of a part is the cloth that wears the outfit's picture, drawn white under it; slot 1 is the rest.
std::vector<MaterialPtr> Materials() {
  // Static, so that both drivers' parts share one pair of materials. The order has to match the
  // sections that Plain and Cloth draw into.
  static const MaterialPtr cloth = Material::Lit(), rest = Material::Lit();
  return {cloth, rest};
}

/// Whatever the outfit's picture does not cover.
MeshBuilder& Plain(MeshBuilder& mesh, Color color) { return mesh.Section(1).Tint(color); }
MeshBuilder& Cloth(MeshBuilder& mesh) { return mesh.Section(0).Tint(Colors::White); }

Node& Part(Node& parent, const char* name, Vec3 at, MeshBuilder& mesh) {
  Node& part = parent.AddChild(name, at);
  auto& renderer = part.Add<MeshRenderer>(mesh.Build(), Materials());
  renderer.drawDistance = 150;
  return part;
}

/// A leg hanging from its hip joint at the origin: thigh, shin and shoe, 0.9 m long.
MeshBuilder Leg(const Outfit& o) {
  MeshBuilder mesh;
  if (o.thobe) {
    // The robe ends 0.07 m above the ground and hides the thigh, so only the lower leg is built,
    // from 0.35 m down.
    Plain(mesh, o.skin).Cylinder({0, -0.55f, 0}, {0, -0.86f, 0}, 0.045f, 8);
  } else {
    Plain(mesh, o.legs).Cone({0, 0, 0}, {0, -0.84f, 0}, 0.085f, 0.06f, 10);
  }
  Plain(mesh, o.shoes).BevelledBox({0, -0.88f, 0.04f}, {0.11f, 0.07f, 0.26f}, 0.02f);
  return mesh;
}

/// An arm hanging from its shoulder at the origin, 0.68 m long.
MeshBuilder Arm(const Outfit& o) {
  MeshBuilder mesh;
  // The sleeve wears the outfit.
  Cloth(mesh).Cone({0, 0.02f, 0}, {0, o.thobe ? -0.56f : -0.24f, 0}, 0.065f, 0.055f, 10);
  // The long sleeve reaches to -0.56, almost at the hand. Under a short one the bare forearm takes
  // over at -0.24, where the sleeve ends.
  if (!o.thobe) Plain(mesh, o.skin).Cone({0, -0.24f, 0}, {0, -0.58f, 0}, 0.045f, 0.038f, 8);
  Plain(mesh, o.skin).Ellipsoid({0, -0.64f, 0}, {0.045f, 0.07f, 0.03f}, 8);
  return mesh;
}

void Build(Node& root, const Outfit& o, const std::string& name) {
  root.tag = "Character";
  auto& body = root.Add<Rigidbody>();
  body.mass = 70;
  // Without this, a knock could tip the capsule over.
  body.constraints = FreezeRotation;
  body.interpolation = Interpolation::Interpolate;
  auto& capsule = root.Add<CapsuleCollider>();
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  // Half the height, which puts the capsule's lower end at the root's origin, where the feet are.
  capsule.center = {0, 0.9f, 0};
  root.Add<CharacterController>();
  root.Add<VKTEnterExitPlayer>();

  Node& model = root.AddChild("Model");
  MeshBuilder torso;
  if (o.thobe) {
    // The robe falls from the shoulders to the ankles, over the hips.
    Cloth(torso).Lathe({{0.19f, -0.88f}, {0.2f, -0.4f}, {0.18f, 0}, {0.19f, 0.35f}, {0.16f, 0.5f}}, 18);
  } else {
    Plain(torso, o.legs).Cone({0, -0.08f, 0}, {0, 0.06f, 0}, 0.17f, 0.165f, 14);
    Cloth(torso).Lathe({{0.165f, 0.04f}, {0.17f, 0.3f}, {0.2f, 0.45f}, {0.15f, 0.52f}}, 16);
  }
  // Head and arms hang from the hips and move with them, while the legs hang from the model, so
  // that a moving hip does not drag the feet along.
  Node& hips = Part(model, "Hips", {0, 0.95f, 0}, torso);
  // The look of the driver's record: the outfit on the body and the sleeves, and the head item on the head.
  auto& look = root.Add<DriverModificationBuilder>();
  look.hidesOnStart = false;
  look.body = hips.Find<MeshRenderer>();

  MeshBuilder head;
  // All of the head goes into slot 1, out of reach of the outfit's picture.
  head.Section(1);
  head.Tint(o.skin).Cylinder({0, 0.5f, 0}, {0, 0.6f, 0}, 0.05f, 8);
  head.Tint(o.skin).Ellipsoid({0, 0.7f, 0.01f}, {0.095f, 0.12f, 0.105f}, 14);
  head.Tint(Color::Hex(0x1A1410)).Box({-0.035f, 0.72f, 0.1f}, {0.022f, 0.014f, 0.01f});
  head.Tint(Color::Hex(0x1A1410)).Box({0.035f, 0.72f, 0.1f}, {0.022f, 0.014f, 0.01f});
  head.Tint(o.hair).Ellipsoid({0, 0.76f, -0.01f}, {0.1f, 0.075f, 0.105f}, 14);
  // The node stays at the hips' origin because the head's shapes carry their own height: the
  // middle is 0.7 m above the hips, 1.65 m above the ground.
  Node& headNode = Part(hips, "Head", {0, 0, 0}, head);
  for (const HeadItem& item : HeadItems(o.thobe)) {
    MeshBuilder mesh;
    {
      // From the wardrobe's blocky head onto this rounder, smaller one.
      constexpr Vec3 Fit{0.78f, 0.9f, 0.82f};
      // Scales first and then shifts, so that the middle of the one head lands on that of the
      // other: 1.53 x 0.9 - 0.677 = 0.7. The cap's 1.7 ends up at 0.853.
      const auto fit = mesh.Place(Vec3{0, 0.7f, 0.01f} - Vec3{0, 1.53f, 0} * Fit, {}, Fit);
      item.shape(mesh);
    }
    Node& worn = headNode.AddChild(item.name);
    worn.Add<MeshRenderer>(mesh.Build(), Material::Lit()).drawDistance = 150;
    // Each item starts hidden. The list keeps the order of HeadItems, so a new item there moves
    // those after it here too.
    worn.SetActive(false);
    look.headItemObjects.push_back(worn);
  }
  look.outfitCount = OutfitCount;
  look.saveData(std::make_shared<DriverSaveData>(DriverSaveData{.name = name}));

  MeshBuilder leg = Leg(o);
  // One mesh serves both sides, since a leg and an arm are each symmetric about x = 0.
  MeshPtr legMesh = leg.Build();
  MeshBuilder arm = Arm(o);
  MeshPtr armMesh = arm.Build();
  const auto limb = [](Node& parent, const char* name, Vec3 at, const MeshPtr& mesh) -> Node& {
    Node& part = parent.AddChild(name, at);
    part.Add<MeshRenderer>(mesh, Materials()).drawDistance = 150;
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
  // Just the sleeves: the legs have nothing in slot 0 for a picture to cover.
  look.outfitParts = {leftArm.Find<MeshRenderer>(), rightArm.Find<MeshRenderer>()};
}

}  // namespace

// Order matters, as Build copies it into the look. The sunglasses come last for both drivers,
// third with the robe and fourth without.
std::vector<HeadItem> HeadItems(bool robe) {
  std::vector<HeadItem> items;
  const auto sunglasses = [](MeshBuilder& m) {
    m.Tint(Color::Hex(0x0A0A0C)).Box({0, 1.56f, 0.135f}, {0.24f, 0.06f, 0.02f});
  };
  if (robe) {
    items.push_back({"Ghutra", [](MeshBuilder& m) { Headdress(m, Color::Hex(0xF4F2EC)); }});
    items.push_back({"Shemagh", [](MeshBuilder& m) { Headdress(m, Color::Hex(0xD23A3A)); }});
  } else {
    items.push_back({"Cap", [](MeshBuilder& m) {
                       m.Tint(Color::Hex(0xF26522)).Box({0, 1.7f, -0.01f}, {0.29f, 0.1f, 0.29f});
                       m.Tint(Color::Hex(0xF26522)).Box({0, 1.66f, 0.2f}, {0.26f, 0.02f, 0.14f});
                     }});
    items.push_back(
        {"Beanie", [](MeshBuilder& m) { m.Tint(Color::Hex(0x2F4F8F)).Box({0, 1.72f, 0}, {0.3f, 0.16f, 0.3f}); }});
    items.push_back({"Headphones", [](MeshBuilder& m) {
                       m.Tint(Color::Hex(0x1A1A1A)).Box({0, 1.71f, 0}, {0.32f, 0.04f, 0.06f});
                       m.Tint(Color::Hex(0x1A1A1A)).Box({-0.15f, 1.55f, 0}, {0.05f, 0.12f, 0.12f});
                       m.Tint(Color::Hex(0x1A1A1A)).Box({0.15f, 1.55f, 0}, {0.05f, 0.12f, 0.12f});
                     }});
  }
  items.push_back({"Sunglasses", sunglasses});
  return items;
}

void RegisterDrivers() {
  // Static, because the template functions refer to these after RegisterDrivers has returned.
  static const Outfit casual{Color::Hex(0xC89070), Color::Hex(0x2A1C14), Color::Hex(0x2E6FB0),
                             Color::Hex(0x2C3444), Color::Hex(0xEDEDED), false};
  static const Outfit thobe{Color::Hex(0xB88060), Color::Hex(0x1A1410), Color::Hex(0xF8F8F4),
                            Color::Hex(0xF8F8F4), Color::Hex(0x6A4A30), true};
  Resources::RegisterTemplate(std::string("Characters/") + DriverNames[0],
                              [](Node& root) { Build(root, casual, DriverNames[0]); });
  Resources::RegisterTemplate(std::string("Characters/") + DriverNames[1],
                              [](Node& root) { Build(root, thobe, DriverNames[1]); });
}

}  // namespace tavix::content
