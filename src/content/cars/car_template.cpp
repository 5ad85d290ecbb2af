#include "content/cars/car_template.h"

#include <algorithm>

#include "content/cars/car_bodywork.h"
#include "content/cars/car_looks.h"
#include "content/cars/car_model.h"
#include "content/makers/mesh_builder.h"
#include "content/sounds/sounds.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/camera/camera_config.h"
#include "game/vehicle/camera/vkt_res_camera.h"
#include "game/vehicle/controller/engine_sound_feeds.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/exhaust/vkt_exhaust.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/police/ghost_car.h"
#include "game/vehicle/police/police_lights.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "game/vehicle/scoring/two_wheel_driving.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/blob_shadow.h"
#include "platform/detail_levels.h"
#include "platform/joint.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/network_view.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/settings.h"

namespace tavix::content {
namespace {

constexpr float SuspensionTravel = 0.22f;
/// Metres at the High quality level past which a police car is the one light mesh of its kind, and only what glows of
/// its own stays: it hangs back a few hundred metres on patrol, a few pixels across.
constexpr float PoliceFarDistance = 150;

/// Switches a car to its light mesh far from the camera, in its own paint. The builder puts on wheels and parts after
/// the car is made, and may change them at any time, so each frame sees that they go as far as the rest.
class FarCarLook final : public Component {
 public:
  explicit FarCarLook(const CarSpec& car) : car_(car) {}

 private:
  void OnStart() override {
    // The detailed parts go by the distance to their bounds and the light mesh by the distance to the car, which is
    // never less: in between both are drawn, never neither.
    Node& far = node.Get<VKT_CarControllerV3>().chassis->AddChild("Far");
    Node& mesh = far.AddChild("Mesh");
    light_ = mesh.Add<MeshRenderer>(FarModelOf(car_), FarMaterials(nullptr));
    far.Add<DetailLevels>().levels = {{nullptr, PoliceFarDistance}, {mesh, Infinity}};
  }

  void OnLateUpdate() override {
    const Ref<CarModificationBuilder> looks = node.Find<CarModificationBuilder>();
    if (looks && !looks->bodyPaints.empty()) light_->materials[0] = looks->bodyPaints.front()->materials.at(0);
    for (const Ref<MeshRenderer>& renderer : node.FindAllInChildren<MeshRenderer>(Search::All)) {
      if (renderer != light_ && !Glows(*renderer)) {
        renderer->drawDistance = std::min(renderer->drawDistance, PoliceFarDistance);
      }
    }
  }

  /// Lamps, beacons and indicators, which stand out at any distance at night.
  static bool Glows(const MeshRenderer& renderer) {
    return std::ranges::any_of(renderer.materials, [](const MaterialPtr& material) {
      return material && material->blend == Material::Blend::Additive;
    });
  }

  const CarSpec& car_;
  Ref<MeshRenderer> light_;
};

EngineKind EngineOf(const CarSpec& car) {
  if (car.design.family == "rally") return EngineKind::Boxer;
  if (car.cylinders >= 10) return EngineKind::Supercar;
  if (car.cylinders >= 8) return EngineKind::V8;
  if (car.cylinders >= 6) return EngineKind::Six;
  return EngineKind::Four;
}

MeshPtr HullMesh(const CarModel& model) {
  auto mesh = std::make_shared<Mesh>();
  for (const Vec3& corner : model.hull) mesh->vertices.push_back({corner, Axis::Up, {}});
  return mesh;
}

ParticleSettings GroundSmoke(Color color, float size) {
  ParticleSettings smoke = ParticleSettings::TyreSmoke();
  smoke.startColor = color;
  smoke.size = {size * 0.8f, size * 1.3f};
  smoke.rate = 40;
  smoke.maxParticles = 120;
  return smoke;
}

void BuildCar(Node& root, const CarSpec& car);

}  // namespace

const PhysicMaterialPtr& GroundMaterial(Ground ground) {
  static const std::vector<PhysicMaterialPtr> grounds{
      std::make_shared<PhysicMaterial>(), std::make_shared<PhysicMaterial>(), std::make_shared<PhysicMaterial>(),
      std::make_shared<PhysicMaterial>()};
  return grounds.at(static_cast<std::size_t>(ground));
}

Node& AddDrivableCar(Node& parent, const CarSpec& car) {
  return *Template(car.name, [&car](Node& root) { BuildCar(root, car); }).Create(parent);
}

void BuildDrivableCar(Node& root, const CarSpec& car) { BuildCar(root, car); }

namespace {

/// The driver and the light bar with its siren, shown while the car chases. It starts on its patrol.
/// A police car's shadow in a room: a see-through body with its light bar, and nothing that drives.
void BuildGhost(Node& root) {
  static const MeshPtr body = [] {
    MeshBuilder mesh;
    mesh.Tint(Color::Hex(0xDDE8FF)).BevelledBox({0, 0.65f, 0}, {1.9f, 0.7f, 4.5f}, 0.12f);
    mesh.Tint(Color::Hex(0xDDE8FF)).BevelledBox({0, 1.25f, -0.2f}, {1.6f, 0.55f, 2.2f}, 0.15f);
    mesh.Tint(Color::Hex(0xFF3040)).Box({-0.35f, 1.58f, -0.2f}, {0.6f, 0.12f, 0.25f});
    mesh.Tint(Color::Hex(0x3060FF)).Box({0.35f, 1.58f, -0.2f}, {0.6f, 0.12f, 0.25f});
    return mesh.Build();
  }();
  static const MaterialPtr look = [] {
    auto material = Material::Unlit(Color::Hex(0xFFFFFF, 0.45f));
    material->blend = Material::Blend::Transparent;
    return material;
  }();
  root.Add<NetworkView>();
  auto& ghost = root.Add<GhostCar>();
  Node& shown = root.AddChild("GhostRenderer");
  shown.Add<MeshRenderer>(body, look).castsShadow = false;
  ghost.GhostRenderer = shown;
}

void AddPoliceDriver(Node& root, Node& chassis, const CarModel& model) {
  auto& ai = root.Add<VKT_AICarController>();
  ai._AIType = VKT_AICarController::AIType::FollowWaypoints;
  // On patrol a police car keeps to a city speed, and takes the ring's corners.
  ai.limitSpeed = true;
  ai.maximumSpeed = 70;
  Node& siren = chassis.AddChild("Siren");
  auto& lights = siren.Add<PoliceLights>();
  const auto beacon = [&](const char* name, const MeshPtr& mesh, Color color) -> Ref<Node> {
    // Lit from above the roof; the glow's mesh is laid out in the chassis' own frame.
    constexpr float Above = 1.8f;
    Node& lamp = siren.AddChild(name, {0, Above, 0});
    lamp.Add<Light>(Light::Kind::Point, color, 3).range = 9;
    if (mesh) lamp.AddChild("Glow", {0, -Above, 0}).Add<MeshRenderer>(mesh, GlowMaterial()).castsShadow = false;
    return lamp;
  };
  lights.red = beacon("Red", model.glows.redBeacon, Color::Hex(0xFF1820));
  lights.blue = beacon("Blue", model.glows.blueBeacon, Color::Hex(0x1860FF));
  ai.SirenAudio = AddLoopingSound(siren, Sound::Siren, 0.8f, 8, 150);
  ai.Siren = siren;
  siren.SetActive(false);
}

void BuildCar(Node& root, const CarSpec& car) {
  const CarModel& model = ModelOf(car);
  root.tag = car.IsPolice() ? "Police" : "Player";

  auto& body = root.Add<Rigidbody>();
  body.mass = static_cast<float>(car.mass);
  body.interpolation = Interpolation::Interpolate;

  Node& chassis = root.AddChild("Chassis");
  chassis.Add<BlobShadow>().size = {car.design.width + 0.6f, car.design.length + 0.5f};

  Node& colliders = root.AddChild("Colliders");
  colliders.tag = "Player";
  auto& hull = colliders.Add<MeshCollider>();
  hull.mesh = HullMesh(model);
  hull.convex = true;

  const WheelSize& size = car.design.wheel;
  Node& wheelColliders = root.AddChild("Wheel Colliders");
  Node& wheelModels = root.AddChild("Wheel Models");
  static const char* const Names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
  std::vector<Ref<VKT_WheelCollider>> wheels;
  std::vector<Ref<Node>> models;
  for (std::size_t i = 0; i < model.wheels.size(); ++i) {
    const std::string name = i < 4 ? Names[i] : fmt::format("ExtraRear{}", i - 3);
    const Vec3 center = model.wheels[i].center;
    Node& arm = wheelColliders.AddChild(name, center + Vec3{0, SuspensionTravel * 0.5f, 0});
    auto& physics = arm.Add<WheelCollider>();
    physics.radius = size.Radius();
    physics.suspensionDistance = SuspensionTravel;
    physics.mass = car.mass / 20.f;
    physics.suspensionSpring = {car.mass * 24.f, car.mass * 2.6f, 0.5f};
    physics.forceAppPointDistance = 0.1f;
    wheels.push_back(arm.Add<VKT_WheelCollider>());

    models.push_back(wheelModels.AddChild(name, center));
  }

  Node& com = root.AddChild("COM", {0, size.Radius() * 0.85f, 0.05f});
  auto& controller = root.Add<VKT_CarControllerV3>();
  controller.COM = com;
  controller.chassis = chassis;
  controller.FrontLeftWheelCollider = wheels.at(0);
  controller.FrontRightWheelCollider = wheels.at(1);
  controller.RearLeftWheelCollider = wheels.at(2);
  controller.RearRightWheelCollider = wheels.at(3);
  controller.FrontLeftWheelTransform = models.at(0);
  controller.FrontRightWheelTransform = models.at(1);
  controller.RearLeftWheelTransform = models.at(2);
  controller.RearRightWheelTransform = models.at(3);
  for (std::size_t i = 4; i < wheels.size(); ++i) {
    controller.ExtraRearWheelsCollider.push_back(wheels[i]);
    controller.ExtraRearWheelsTransform.push_back(models[i]);
  }
  controller.engineTorque = car.torque;
  controller.maxspeed = car.maxSpeed;
  controller.maxEngineRPM = car.maxRpm;
  controller.minEngineRPM = 900;
  controller.totalGears = car.maxSpeed > 400 ? 7 : 6;
  controller.useNOS = true;
  controller.useTurbo = car.cylinders <= 6;
  controller.nitrosCapacity = car.nitro;
  controller.brake = car.mass * 2.5f;
  controller.automaticGear = true;
  controller.steerAngle = 40;
  controller.frontCamber = 1.5f;
  controller.rearCamber = 0.5f;
  const CarModificationBuilder& looks = AddCarLooks(root, chassis, car, models);
  root.Add<CameraConfig>().SetAllCams();
  controller.deformableMeshFilters = looks.bodyPaints;
  const EngineClips clips = LoadEngineClips(EngineOf(car));
  controller.engineStartClip = clips.start;
  controller.engineClipOn = clips.on;
  controller.engineClipOff = clips.off;
  controller.engineClipIdle = clips.idle;
  // Heard from outside, or through the bulkhead when the camera sits in the cockpit of the own car.
  Node& engineSound = root.AddChild("Engine Sound");
  auto& ears = engineSound.Add<VKT_RES_camera>();
  ears.exteriorSounds = engineSound.AddChild("Exterior");
  ears.interiorSounds = engineSound.AddChild("Interior");
  for (const Ref<Node>& heard : {ears.exteriorSounds, ears.interiorSounds}) {
    AddEngineSound(*heard, EngineOf(car), heard == ears.interiorSounds);
    // The made note takes the place of the controller's own loops. The police's computer drivers are fed coarsely.
    EngineSoundFeed& feed = car.IsPolice() ? static_cast<EngineSoundFeed&>(heard->Add<Mobile_RPMFromVKT_V3>())
                                           : heard->Add<SetRPMFromCarVKT_V3>();
    feed.noneClip = LoadSound(Sound::Silence);
  }
  ears.interiorSounds->SetActive(false);

  Node& lights = root.AddChild("Lights");
  for (const float side : {-1.f, 1.f}) {
    lights.AddChild(side < 0 ? "Head Light L" : "Head Light R", model.headLamp * Vec3{side, 1, 1});
    lights.AddChild(side < 0 ? "Tail Light L" : "Tail Light R", model.tailLamp * Vec3{side, 1, 1});
  }
  Node& exhausts = root.AddChild("Exhausts");
  for (const Vec3& pipe : model.exhausts) exhausts.AddChild("Exhaust", pipe, Euler(0, 180, 0)).Add<VKT_Exhaust>();
  if (car.IsPolice()) {
    AddPoliceDriver(root, chassis, model);
    root.Add<FarCarLook>(car);
  }
}

}  // namespace

void RegisterCars() {
  Resources::Register<VKT_Settings>("VKTAssets/VKT_Settings", [] {
    auto settings = std::make_shared<VKT_Settings>();
    settings->controllerType = VKT_Settings::ControllerType::Mobile;
    settings->useTelemetry = Settings::Flag("driving.telemetry");
    settings->gearShiftingClips = LoadTakes(Sound::GearShift);
    settings->crashClips = LoadTakes(Sound::Crash);
    settings->reversingClip = LoadSound(Sound::Reverse);
    settings->windClip = LoadSound(Sound::Wind);
    settings->brakeClip = LoadSound(Sound::Brake);
    settings->indicatorClip = LoadSound(Sound::Indicator);
    settings->NOSClip = LoadSound(Sound::Nitro);
    settings->turboClip = LoadSound(Sound::Turbo);
    settings->blowoutClip = LoadTakes(Sound::BlowOff);
    settings->exhaustFlameClips = LoadTakes(Sound::Backfire);
    return settings;
  });
  // The warm glow over an exhaust's flame.
  Resources::Register<Flare::Look>(VKT_Exhaust::FlareLook, [] {
    return std::make_shared<Flare::Look>(Flare::Look{.color = Color::Hex(0xFF6A20), .radius = 0.35f});
  });
  Resources::Register<VKT_GroundMaterials>("VKTAssets/VKT_GroundMaterials", [] {
    auto grounds = std::make_shared<VKT_GroundMaterials>();
    grounds->frictions = {
        {GroundMaterial(Ground::Asphalt), 1, 1, 0.25f, 1, GroundSmoke(Color::Hex(0xF2F2F4), 3.2f),
         LoadSound(Sound::SkidAsphalt)},
        {GroundMaterial(Ground::Grass), 1, 1, 0.25f, 1, GroundSmoke(Color::Hex(0x8A9A60), 1.6f),
         LoadSound(Sound::SkidGrass)},
        {GroundMaterial(Ground::Dirt), 1, 1, 0.25f, 1, GroundSmoke(Color::Hex(0x9C7650), 3.4f),
         LoadSound(Sound::SkidDirt)},
        {GroundMaterial(Ground::Sand), 1, 1, 0.25f, 1, GroundSmoke(Color::Hex(0xD8BC8C), 3.4f),
         LoadSound(Sound::SkidSand)},
    };
    return grounds;
  });
  Resources::RegisterTemplate("VKTAssets/Chassis Joint", [](Node& joint) {
    // A light body that sways about the car's pitch and roll, and barely about its up, as the drives hold it: about
    // three degrees of dive under the hardest braking, and it settles within a bounce.
    auto& hinge = joint.Add<ConfigurableJoint>();
    hinge.angularXMotion = hinge.angularYMotion = hinge.angularZMotion = JointMotion::Limited;
    hinge.mass = 0.6f;
    hinge.inertia = 0.06f;
    hinge.angularDrag = 13;
  });
  for (const CarSpec& car : AllCars()) {
    Resources::RegisterTemplate("Cars/" + car.name, [&car](Node& root) { BuildCar(root, car); });
    if (car.IsPolice()) Resources::RegisterTemplate(GhostCar::PathOf(car.name), BuildGhost);
    Resources::RegisterTemplate(NetworkedCar::RoomTemplate + car.name, [&car](Node& root) {
      BuildCar(root, car);
      root.Add<NetworkView>().Observe(root.Add<NetworkedCar>());
      // The owner's burnouts, bursts and rises onto two wheels show on every copy.
      root.Add<CarBurnout>();
      root.Add<TwoWheelDriving>();
    });
  }
}

}  // namespace tavix::content
