// Each drone is one row: its frame, arms and rotors, landing gear, stock colours and how it flies. The body is drawn
// twice, close and far; the rotors turn about their own z axis, which points up.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/drones/drones.h"
#include "content/makers/mesh_builder.h"
#include "content/makers/painter.h"
#include "content/sounds/sounds.h"
#include "game/drone/drone_builder.h"
#include "game/drone/drone_controller.h"
#include "game/shell/records/drone_save_data.h"
#include "game/shell/records/record_file.h"
#include "game/vehicle/builder/color_text.h"
#include "game/world/world_marks.h"
#include "platform/audio.h"
#include "platform/collider.h"
#include "platform/detail_levels.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"

namespace tavix::content {
namespace {

// Picks the branch of BodyMesh that draws the hull; Racer also gets thinner arms that start
// further out.
enum class Frame { Shell, Racer, Hexa, Octo };

// Rows are filled by position, so a field added or moved here must be added or moved in every row
// of AllDrones.
struct DroneSpec {
  const char* name;
  Frame frame;
  int arms;
  float reach;        ///< From the middle to a rotor's hub, metres.
  float rotorRadius;  ///< Metres.
  int blades;
  // Trim and lamp go into the materials. Paint and spokes go into the stock record as text, and
  // spokes is also the ink of the livery, so the body and rotor materials themselves start white.
  Color paint, spokes, trim, lamp;
  float forwardSpeed, sideSpeed, riseSpeed, turn, mass;
};

// Indices 0 to 3 are the catalogue's.
const std::vector<DroneSpec>& AllDrones() {
  // Static, because the makers that RegisterDrones enters keep references to these rows and run
  // long after it has returned. The position of a row also sets how many strokes its livery shows.
  static const std::vector<DroneSpec> drones{
      {"Drone_01", Frame::Shell, 4, 0.34f, 0.15f, 2, Color::Hex(0xF2F2F4), Color::Hex(0xF26522), Color::Hex(0x24272E),
       Color::Hex(0x3DDC84), 7, 5, 5, 2, 1},
      {"Drone_02", Frame::Racer, 4, 0.26f, 0.12f, 3, Color::Hex(0xD7263D), Color::Hex(0x14171C), Color::Hex(0x1A1C20),
       Color::Hex(0x0090FF), 10, 6, 6, 2.6f, 0.8f},
      {"Drone_03", Frame::Hexa, 6, 0.42f, 0.14f, 2, Color::Hex(0x2E3A4E), Color::Hex(0x9AA6B8), Color::Hex(0x14171C),
       Color::Hex(0xFFA600), 8, 6, 6, 2, 1.4f},
      {"Drone_04", Frame::Octo, 8, 0.55f, 0.16f, 2, Color::Hex(0xFFB000), Color::Hex(0x24272E), Color::Hex(0x202226),
       Color::Hex(0xFF4D4D), 9, 7, 7, 1.6f, 2},
  };
  return drones;
}

// These number both the sections of the body mesh and the entries of BodyMaterials, so the two
// must be kept in the same order.
constexpr int PaintSlot = 0, TrimSlot = 1, LampSlot = 2;

// Angles run from +z towards +x, starting half a step in. With four arms, arm 0 stands at 0.5 x
// 360 / 4 = 45 degrees, so a reach of 0.34 puts its tip at x = z = 0.24. BodyMesh and AddRotor
// both place by this, which keeps the rotors over their motors.
Vec3 ArmTip(const DroneSpec& spec, int arm, float height) {
  // Arms sit across the corners, so none points straight ahead into the camera's view.
  const float turn = (static_cast<float>(arm) + 0.5f) * 2 * std::numbers::pi_v<float> / static_cast<float>(spec.arms);
  return {std::sin(turn) * spec.reach, height, std::cos(turn) * spec.reach};
}

/// The frame, arms, motors and gear. `sides` is lower for the far version.
MeshPtr BodyMesh(const DroneSpec& spec, int sides) {
  // Section and tint stay in force from one statement to the next, so a shape added without them
  // joins the section chosen last. Round parts take their side count from `sides`: 16 gives the
  // hexa hull 20 sides and 8 gives it 12, while thin tubes keep a fixed count.
  MeshBuilder mesh;
  const Color white = Colors::White;
  switch (spec.frame) {
    case Frame::Shell:
      mesh.Section(PaintSlot).Tint(white).Ellipsoid({0, 0.02f, 0}, {0.13f, 0.06f, 0.19f}, sides);
      mesh.Section(TrimSlot).Tint(white).BevelledBox({0, -0.04f, 0}, {0.2f, 0.04f, 0.3f}, 0.015f);
      // A camera on a gimbal under the nose.
      mesh.Cylinder({0, -0.06f, 0.14f}, {0, -0.09f, 0.14f}, 0.02f, sides / 2);
      mesh.Sphere({0, -0.12f, 0.15f}, 0.04f, sides);
      mesh.Section(LampSlot).Tint(white).Sphere({0, -0.12f, 0.19f}, 0.018f, sides / 2);
      // Skids.
      mesh.Section(TrimSlot).Tint(white);
      // One skid with its two struts is written out, at positive x; mirroring supplies the one on
      // the other side.
      mesh.Mirrored([&] {
        mesh.Tube({{0.08f, -0.05f, 0.06f}, {0.12f, -0.17f, 0.06f}}, 0.008f, 6);
        mesh.Tube({{0.08f, -0.05f, -0.08f}, {0.12f, -0.17f, -0.08f}}, 0.008f, 6);
        mesh.Tube({{0.12f, -0.17f, -0.16f}, {0.12f, -0.17f, 0.14f}}, 0.01f, 6);
      });
      break;
    case Frame::Racer:
      mesh.Section(TrimSlot).Tint(white).BevelledBox({0, -0.01f, 0}, {0.09f, 0.012f, 0.46f}, 0.004f);
      mesh.BevelledBox({0, -0.01f, 0.12f}, {0.46f, 0.012f, 0.05f}, 0.004f);
      mesh.BevelledBox({0, -0.01f, -0.12f}, {0.46f, 0.012f, 0.05f}, 0.004f);
      // The canopy over the battery, and a camera tilted up for speed.
      mesh.Section(PaintSlot).Tint(white).BevelledBox({0, 0.035f, -0.01f}, {0.08f, 0.07f, 0.2f}, 0.02f);
      mesh.Section(TrimSlot).Tint(white).BevelledBox({0, 0.03f, 0.12f}, {0.05f, 0.05f, 0.04f}, 0.01f);
      mesh.Section(LampSlot).Tint(white).Cylinder({0, 0.035f, 0.14f}, {0, 0.045f, 0.165f}, 0.014f, sides / 2);
      mesh.Section(TrimSlot).Tint(white).Tube({{0, 0.07f, -0.09f}, {0, 0.16f, -0.16f}}, 0.004f, 4);
      mesh.Section(LampSlot).Sphere({0, 0.165f, -0.165f}, 0.01f, 6);
      break;
    case Frame::Hexa: {
      // Pairs of radius and height, from the bottom middle out to the rim at 0.2 and back in to
      // the top. Both ends lie on the axis, so the turned hull is closed.
      Outline disc{{0, -0.05f}, {0.16f, -0.05f}, {0.2f, -0.01f}, {0.18f, 0.03f}, {0.08f, 0.07f}, {0, 0.075f}};
      mesh.Section(PaintSlot).Tint(white).Lathe(disc, sides + 4);
      mesh.Section(LampSlot).Tint(white).Sphere({0, 0.075f, 0}, 0.03f, sides);
      mesh.Section(TrimSlot).Tint(white);
      // Four long legs with feet.
      for (int leg = 0; leg < 4; ++leg) {
        // The legs stand at 45, 135, 225 and 315 degrees, and each slants from 0.12 out at the
        // hull to 0.22 out at the foot.
        const float turn = std::numbers::pi_v<float> * (0.25f + 0.5f * static_cast<float>(leg));
        const Vec3 out{std::sin(turn), 0, std::cos(turn)};
        mesh.Tube({out * 0.12f + Vec3(0, -0.04f, 0), out * 0.22f + Vec3(0, -0.26f, 0)}, 0.01f, 6);
        mesh.Sphere(out * 0.22f + Vec3(0, -0.27f, 0), 0.02f, 6);
      }
      mesh.Sphere({0, -0.09f, 0.05f}, 0.045f, sides);
      break;
    }
    case Frame::Octo:
      mesh.Section(PaintSlot).Tint(white).Cylinder({0, -0.04f, 0}, {0, 0.08f, 0}, 0.2f, sides + 4);
      mesh.Cone({0, 0.08f, 0}, {0, 0.13f, 0}, 0.2f, 0.1f, sides + 4);
      mesh.Section(LampSlot).Tint(white).Cylinder({0, 0.13f, 0}, {0, 0.14f, 0}, 0.06f, sides);
      // A cargo pod slung below, and a frame of skids around it.
      mesh.Section(TrimSlot).Tint(white).BevelledBox({0, -0.16f, 0}, {0.26f, 0.16f, 0.36f}, 0.03f);
      // The pod is 0.36 long, so its front face is at z = 0.18. This stripe is 0.002 thick and
      // centred at 0.181, so it lies on the face and does not share a plane with it.
      mesh.Section(PaintSlot).Tint(white).Box({0, -0.16f, 0.181f}, {0.2f, 0.04f, 0.002f});
      mesh.Section(TrimSlot).Tint(white);
      mesh.Mirrored([&] {
        mesh.Tube({{0.16f, -0.04f, 0.14f}, {0.22f, -0.3f, 0.18f}}, 0.012f, 6);
        mesh.Tube({{0.16f, -0.04f, -0.14f}, {0.22f, -0.3f, -0.18f}}, 0.012f, 6);
        mesh.Tube({{0.22f, -0.3f, -0.3f}, {0.22f, -0.3f, 0.3f}}, 0.014f, 6);
      });
      break;
  }
  // Arms with a motor bell at each tip; the front pair's lamps tell front from back.
  for (int arm = 0; arm < spec.arms; ++arm) {
    const Vec3 tip = ArmTip(spec, arm, 0);
    // The arm starts inside the hull so that no gap shows. For the racer 0.55 x 0.26 = 0.143,
    // which at 45 degrees is z = 0.101, on the cross plate that covers 0.095 to 0.145. For the
    // others 0.3 of the reach is still under the hull.
    const Vec3 root = tip * (spec.frame == Frame::Racer ? 0.55f : 0.3f);
    mesh.Section(TrimSlot).Tint(white).Tube({root, tip}, spec.frame == Frame::Racer ? 0.012f : 0.016f, 6);
    mesh.Cylinder(tip + Vec3(0, -0.025f, 0), tip + Vec3(0, 0.03f, 0), 0.03f, sides);
    mesh.Section(PaintSlot).Cylinder(tip + Vec3(0, 0.03f, 0), tip + Vec3(0, 0.045f, 0), 0.026f, sides);
    // With four arms these are arms 0 and 3, at 45 and 315 degrees; with eight they are 0, 1, 6
    // and 7.
    const bool front = tip.z > 0;
    mesh.Section(LampSlot).Tint(front ? white : Color::Hex(0xFF4D4D));
    mesh.Sphere(tip + Vec3(0, -0.03f, 0), 0.012f, 6);
  }
  return mesh.Build();
}

// All in white, so that the colour of the rotor's material shows as it is.
MeshPtr BladesMesh(const DroneSpec& spec) {
  MeshBuilder mesh;
  // In the rotor's own frame: it turns about z, so the blades lie in x and y.
  mesh.Tint(Colors::White).Cylinder({0, 0, 0}, {0, 0, 0.02f}, 0.014f, 8);
  for (int blade = 0; blade < spec.blades; ++blade) {
    const float angle = 360.f * static_cast<float>(blade) / static_cast<float>(spec.blades);
    // The two placements nest and last as long as the variables that hold them. Both end with the
    // loop's body, so the next blade starts again from the rotor's own frame.
    const auto turn = mesh.Place({0, 0, 0.012f}, AngleAxis(angle, Axis::Forward));
    // Moved out by half its length, the blade runs from the hub to the full radius: for 0.15 the
    // middle is at 0.075. The 12 degrees are about the blade's long axis and give it its pitch.
    const auto pitch = mesh.Place({spec.rotorRadius * 0.5f, 0, 0}, AngleAxis(12, Axis::Right));
    mesh.BevelledBox({}, {spec.rotorRadius, 0.024f, 0.004f}, 0.002f);
  }
  return mesh.Build();
}

// A disc as wide as the blades' sweep and 0.004 thick, centred on z = 0.012, the height at which
// BladesMesh sets the blades.
MeshPtr BlurMesh(const DroneSpec& spec) {
  MeshBuilder mesh;
  mesh.Tint(Colors::White.WithAlpha(0.3f)).Cylinder({0, 0, 0.01f}, {0, 0, 0.014f}, spec.rotorRadius, 24);
  return mesh.Build();
}

void AddRotor(Node& root, const DroneSpec& spec, int arm, Drone_Controller& drone) {
  // The motor's cap ends 0.045 above the arm, so a hub at 0.05 leaves a small gap below the rotor.
  const Vec3 hub = ArmTip(spec, arm, 0.05f);
  // Turns the rotor's z axis to point up, which is why both of its meshes are built flat in x and
  // y.
  Node& rotor = root.AddChild("Propeller_" + std::to_string(arm), hub, FromToRotation(Axis::Forward, Axis::Up));
  auto solid = Material::Lit(Colors::White);
  // Blended although the white is opaque, so that the spokes can be faded by lowering their alpha.
  solid->blend = Material::Blend::Transparent;
  solid->twoSided = true;
  rotor.AddChild("Spokes").Add<MeshRenderer>(BladesMesh(spec), solid).castsShadow = false;
  auto blur = Material::Unlit(Colors::White);
  blur->blend = Material::Blend::Transparent;
  // The blur takes the spokes' colour as a faint glow, so a spinning rotor stays see-through.
  blur->emissionTint = Color::Hex(0x262626);
  blur->twoSided = true;
  rotor.AddChild("Fade_Spokes").Add<MeshRenderer>(BlurMesh(spec), blur).castsShadow = false;
  // The controller gets the rotors in the order of the arms.
  drone.propellers.push_back(rotor);
}

// Makes one set for a drone. The list must follow PaintSlot, TrimSlot and LampSlot, since the
// names below are given by those indices.
std::vector<MaterialPtr> BodyMaterials(const DroneSpec& spec) {
  std::vector<MaterialPtr> materials{Material::Paint(Colors::White, 0.9f, 0.25f), Material::Lit(spec.trim),
                                     Material::Glow(spec.lamp)};
  materials[PaintSlot]->name = "DroneBodyPaint";
  materials[TrimSlot]->name = "DroneTrim";
  materials[LampSlot]->name = "DroneLamp";
  return materials;
}

// An empty child that marks a place, for the controller to refer to.
Ref<Node> Point(Node& root, const char* name, Vec3 at) { return root.AddChild(name, at); }

// Puts the whole drone together on an empty root: physics first, then the controller with its
// marks, the two body versions, the rotors and the sounds. The controller is added early because
// the later steps fill in its fields.
void BuildDrone(Node& root, const DroneSpec& spec) {
  root.tag = world::DroneTag;
  auto& body = root.Add<Rigidbody>();
  body.mass = spec.mass;
  body.angularDrag = 0.5f;
  body.interpolation = Interpolation::Interpolate;
  auto& box = root.Add<BoxCollider>();
  // Drone_01 gets a square of 0.34 x 2 + 0.15 = 0.83. Its rotors, with hubs at 0.24 along either
  // axis and a radius of 0.15, reach 0.39 and stay inside the half width of 0.415.
  box.size = {spec.reach * 2 + spec.rotorRadius, 0.16f, spec.reach * 2 + spec.rotorRadius};
  box.center = {0, -0.02f, 0};

  auto& drone = root.Add<Drone_Controller>();
  drone.forwardSpeed = spec.forwardSpeed;
  // Flying backwards is slower: 7 forward gives 4.9 back.
  drone.backwardSpeed = spec.forwardSpeed * 0.7f;
  drone.leftSpeed = drone.rightSpeed = spec.sideSpeed;
  drone.riseSpeed = drone.lowerSpeed = spec.riseSpeed;
  drone.turnSensitivty = spec.turn;
  // How far the tilt marks lie from the middle. For Drone_01 that is 0.272, and 0.109 for the
  // marks used on board.
  const float lean = spec.reach * 0.8f;
  drone.frontTilt = Point(root, "FrontTilt", {0, 0, lean});
  drone.backTilt = Point(root, "BackTilt", {0, 0, -lean});
  drone.rightTilt = Point(root, "RightTilt", {lean, 0, 0});
  drone.leftTilt = Point(root, "LeftTilt", {-lean, 0, 0});
  // Seen from on board the lean is gentler, so the view does not pitch about.
  drone.frontTiltFPS = Point(root, "FrontTiltFPS", {0, 0, lean * 0.4f});
  drone.backTiltFPS = Point(root, "BackTiltFPS", {0, 0, -lean * 0.4f});
  drone.rightTiltFPS = Point(root, "RightTiltFPS", {lean * 0.4f, 0, 0});
  drone.leftTiltFPS = Point(root, "LeftTiltFPS", {-lean * 0.4f, 0, 0});
  // Just ahead of the hull, so that the view is not blocked by it: 0.204 for Drone_01, whose nose
  // ends at 0.19.
  drone.FPSTransform = Point(root, "FPSCamera", {0, -0.02f, spec.reach * 0.6f});

  root.Add<DroneBuilder>();
  auto& builder = root.Add<DroneModificationBuilder>();
  builder.bodyPaintMaterialName = "BodyPaint";
  auto& levels = root.Add<DetailLevels>();
  // Made once and shared by both versions of the body, so a change of colour in a material shows
  // at either distance.
  const std::vector<MaterialPtr> materials = BodyMaterials(spec);
  for (int level = 0; level < 2; ++level) {
    Node& version = root.AddChild(level == 0 ? "LOD0" : "LOD1");
    version.Add<MeshRenderer>(BodyMesh(spec, level == 0 ? 16 : 8), materials);
    // Listed from near to far. The second has no upper limit, so the body does not vanish with
    // distance.
    levels.levels.push_back({version, level == 0 ? 25.f : Infinity});
    builder.bodyPaint.push_back(version);
  }
  // The rotors hang from the root and not from a version of the body, so they stay when the detail
  // level changes.
  for (int arm = 0; arm < spec.arms; ++arm) AddRotor(root, spec, arm, drone);

  auto& motor = root.Add<AudioSource>();
  motor.SetClip(LoadSound(Sound::DroneRotor));
  // Starts with the drone and repeats for as long as it is enabled; nothing here has to start it.
  motor.loop = motor.playOnEnable = motor.spatial = true;
  motor.maxDistance = 60;
  drone.flyingSound = motor;
  // A source of its own, on a child, so that a hit can sound while the motor's loop goes on.
  auto& hit = root.AddChild("HitSound").Add<AudioSource>();
  hit.SetClip(LoadSound(Sound::DroneHit));
  hit.spatial = true;
  drone.sparkSound = hit;
  drone.sparkTemplate = Template("DroneSparks", [](Node& sparks) {
    ParticleSettings settings = ParticleSettings::Sparks();
    settings.duration = 0.2f;
    sparks.Add<ParticleSystem>(settings);
  });
}

/// The stock livery, laid over the paint: a band and a number.
TexturePtr LiveryTexture(const DroneSpec& spec, int index) {
  // The number is a row of strokes, index + 1 of them: Drone_01 has one and Drone_04 has four,
  // starting at x = 20, 34, 48 and 62. The width of 128 has room for eight.
  Painter paint(128, 128);
  const Color ink = spec.spokes;
  paint.Box({0, 54}, {128, 74}, ink);
  paint.Box({0, 78}, {128, 82}, ink.WithAlpha(0.8f));
  for (int i = 0; i <= index; ++i) {
    const float x = 20 + 14 * static_cast<float>(i);
    paint.Line({x, 20}, {x + 6, 40}, 5, ink);
  }
  return paint.Build();
}

// Fields not set here keep the defaults of DroneSaveData.
DroneSaveData StockRecord(const DroneSpec& spec) {
  DroneSaveData record;
  record.name = spec.name;
  record.bodyColor = WriteColorText(spec.paint);
  record.spokesColor = WriteColorText(spec.spokes);
  return record;
}

}  // namespace

void RegisterDrones() {
  const auto& drones = AllDrones();
  // Each drone is entered three times under its own name: as a template, a livery and a stock
  // record. A new row in AllDrones needs nothing more here.
  for (int i = 0; i < static_cast<int>(drones.size()); ++i) {
    const DroneSpec& spec = drones[static_cast<std::size_t>(i)];
    // The row is captured by reference, which holds because the table is static and constant. The
    // index further down is captured by value, as the loop's variable is gone when the maker runs.
    Resources::RegisterTemplate(std::string("Drones/") + spec.name, [&spec](Node& root) { BuildDrone(root, spec); });
    Resources::Register<Texture>(std::string("DefaultSkins/") + spec.name,
                                 [&spec, i] { return LiveryTexture(spec, i); });
    // The record is handed out as the bytes of a record file, not as an object.
    Resources::Register<std::string>(std::string(DroneSaveData::DefaultsFolder) + spec.name, [&spec] {
      return std::make_shared<std::string>(StockRecord(spec).ToFileBytes());
    });
  }
}

}  // namespace tavix::content
