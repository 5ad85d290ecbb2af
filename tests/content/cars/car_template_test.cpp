#include "content/cars/car_template.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/cars/car_model.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/builder/color_text.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "game/vehicle/parts/bumper.h"
#include "game/vehicle/parts/car_light.h"
#include "game/vehicle/parts/glass_text.h"
#include "game/vehicle/parts/interiors.h"
#include "game/vehicle/parts/underlight.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/collider.h"
#include "platform/light.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "support/scene_test.h"

namespace tavix::content {
namespace {

/// A car on the ground: a body, a controller and its wheels, then the looks under test.
class CarLooks : public SceneTest {
 protected:
  CarLooks() {
    RegisterCarParts();
    if (!Resources::Load<VKT_Settings>("VKTAssets/VKT_Settings")) {
      Resources::Register<VKT_Settings>("VKTAssets/VKT_Settings", [] { return std::make_shared<VKT_Settings>(); });
    }
    if (!Resources::Load<VKT_GroundMaterials>("VKTAssets/VKT_GroundMaterials")) {
      Resources::Register<VKT_GroundMaterials>("VKTAssets/VKT_GroundMaterials", [] {
        auto grounds = std::make_shared<VKT_GroundMaterials>();
        grounds->frictions.emplace_back();
        return grounds;
      });
    }
    Node& ground = Node::Create("Ground");
    ground.Add<BoxCollider>().size = {200, 1, 200};
    ground.SetPosition({0, -0.5f, 0});
  }

  CarModificationBuilder& Build(const CarSpec& spec) {
    const CarModel& model = ModelOf(spec);
    Node& car = Node::Create(spec.name);
    car.SetActive(false);
    car.SetPosition({0, 0.3f, 0});
    car.Add<BoxCollider>().size = {spec.design.width, spec.design.height * 0.5f, spec.design.length};
    car.Add<Rigidbody>().mass = static_cast<float>(spec.mass);
    VKT_CarControllerV3& controller = car.Add<VKT_CarControllerV3>();
    Node& chassis = car.AddChild("Chassis");
    controller.chassis = chassis;
    std::vector<Ref<Node>> wheelNodes;
    const std::array colliders{&controller.FrontLeftWheelCollider, &controller.FrontRightWheelCollider,
                               &controller.RearLeftWheelCollider, &controller.RearRightWheelCollider};
    const std::array transforms{&controller.FrontLeftWheelTransform, &controller.FrontRightWheelTransform,
                                &controller.RearLeftWheelTransform, &controller.RearRightWheelTransform};
    for (std::size_t i = 0; i < model.wheels.size(); ++i) {
      const Vec3 center = model.wheels[i].center;
      Node& wheel = car.AddChild("WheelCollider", center + Vec3{0, 0.2f, 0});
      wheel.Add<WheelCollider>().suspensionDistance = 0.2f;
      VKT_WheelCollider& tyre = wheel.Add<VKT_WheelCollider>();
      Node& shown = car.AddChild("Wheel", center);
      wheelNodes.push_back(shown);
      if (i < 4) {
        *colliders[i] = tyre;
        *transforms[i] = shown;
      } else {
        controller.ExtraRearWheelsCollider.push_back(tyre);
        controller.ExtraRearWheelsTransform.push_back(shown);
      }
    }
    CarModificationBuilder& builder = AddCarLooks(car, chassis, spec, wheelNodes);
    car.SetActive(true);
    car.Get<CarBuilder>().SetupCar(StockRecordJson(spec), 0, false, false, GameType::OPEN_WORLD, false);
    return builder;
  }

  static const CarSpec& Car(std::string_view name) { return *FindCar(name); }
};

/// A number that tells one look or handling of the car from another.
using Measure = std::function<float(CarModificationBuilder&)>;

float Paint(CarModificationBuilder& b, const std::function<float(const Material&)>& read) {
  return read(*b.bodyPaintMaterials.front());
}

float Pointer(const void* p) { return static_cast<float>(reinterpret_cast<std::uintptr_t>(p) % 1000003); }

float RimMaterialOf(const Ref<TireSizeC>& tire) { return tire->rim->Get<MeshRenderer>().materials[0]->color.r; }

VKT_CarControllerV3& Controller(CarModificationBuilder& b) { return *b.carController; }
WheelCollider& Physics(CarModificationBuilder& b, bool front) {
  return (front ? Controller(b).FrontLeftWheelCollider : Controller(b).RearLeftWheelCollider)
      ->node.Get<WheelCollider>();
}

struct PropertyCase {
  const char* name;
  std::function<void(CarModificationBuilder&)> change;
  Measure measure;
};

TEST_F(CarLooks, EveryPropertyChangesTheCar) {
  const std::vector<PropertyCase> cases{
      {"bodyColor", [](auto& b) { b.bodyColor(Color::Hex(0x1030F0)); },
       [](auto& b) { return Paint(b, [](const Material& m) { return m.color.b * 3 + m.color.r; }); }},
      {"chromeMatte", [](auto& b) { b.chromeMatte(!b.chromeMatte()); },
       [](auto& b) { return Paint(b, [](const Material& m) { return m.gloss; }); }},
      {"metallic", [](auto& b) { b.metallic(b.metallic() > 0.5f ? 0.1f : 0.9f); },
       [](auto& b) { return Paint(b, [](const Material& m) { return m.metallic; }); }},
      {"sticker", [](auto& b) { b.sticker(3); },
       [](auto& b) { return Paint(b, [](const Material& m) { return Pointer(m.texture.get()); }); }},
      {"stickerSize", [](auto& b) { b.sticker(2), b.stickerSize(b.stickerSize() + 2); },
       [](auto& b) { return Paint(b, [](const Material& m) { return m.textureScale.x; }); }},
      {"underlightColor", [](auto& b) { b.underlightColor(Color::Hex(0x00FF80)); },
       [](auto& b) { return b.underlight->lamp->intensity + b.underlight->lamp->color.g; }},
      {"underlightPulse", [](auto& b) { b.underlightColor(Color::Hex(0x00FF80)), b.underlightPulse(true); },
       [](auto& b) { return b.underlight->color.a; }},
      {"underlightPolice", [](auto& b) { b.underlightPolice(true); },
       [](auto& b) { return b.underlight->color.b + 2 * b.underlight->color.r; }},
      {"glassColor", [](auto& b) { b.glassColor(Color::Hex(0x30A040)); },
       [](auto& b) { return b.glassMaterial->color.g; }},
      {"smokeColor", [](auto& b) { b.smokeColor(Color::Hex(0xFF00FF)); },
       [](auto& b) { return Controller(b).FrontLeftWheelCollider->Particles().front()->startColor.g; }},
      {"smokeRainbowColor", [](auto& b) { b.smokeRainbowColor(true); },
       [](auto& b) {
         return Controller(b).FrontLeftWheelCollider->Particles().front()->startColor.r +
                2 * Controller(b).FrontLeftWheelCollider->Particles().front()->startColor.b;
       }},
      {"frontRimColor", [](auto& b) { b.frontRimColor(Color::Hex(0x202020)); },
       [](auto& b) { return RimMaterialOf(b.frontRightTire); }},
      {"rearRimColor", [](auto& b) { b.rearRimColor(Color::Hex(0x202020)); },
       [](auto& b) { return RimMaterialOf(b.rearRightTire); }},
      {"selectedFrontRim", [](auto& b) { b.selectedFrontRim((b.selectedFrontRim() + 5) % 20); },
       [](auto& b) { return Pointer(b.frontLeftTire->rim->template Get<MeshRenderer>().mesh.get()); }},
      {"selectedRearRim", [](auto& b) { b.selectedRearRim((b.selectedRearRim() + 5) % 20); },
       [](auto& b) { return Pointer(b.rearRightTire->rim->template Get<MeshRenderer>().mesh.get()); }},
      {"selectedFrontBrakeDisk", [](auto& b) { b.selectedFrontBrakeDisk((b.selectedFrontBrakeDisk() + 4) % 11); },
       [](auto& b) {
         return Pointer(b.frontLeftTire->disk->template Get<MeshRenderer>().materials[0]->texture.get());
       }},
      {"selectedRearBrakeDisk", [](auto& b) { b.selectedRearBrakeDisk((b.selectedRearBrakeDisk() + 4) % 11); },
       [](auto& b) { return Pointer(b.rearLeftTire->disk->template Get<MeshRenderer>().materials[0]->texture.get()); }},
      {"selectedFrontTire", [](auto& b) { b.selectedFrontTire((b.selectedFrontTire() + 3) % 9); },
       [](auto& b) {
         return Pointer(b.frontRightTire->model1->template Get<MeshRenderer>().materials[0]->texture.get());
       }},
      {"selectedRearTire", [](auto& b) { b.selectedRearTire((b.selectedRearTire() + 3) % 9); },
       [](auto& b) {
         return Pointer(b.rearRightTire->model1->template Get<MeshRenderer>().materials[0]->texture.get());
       }},
      {"frontWheelCamber", [](auto& b) { b.frontWheelCamber(-6); },
       [](auto& b) { return Controller(b).FrontRightWheelCollider->camber; }},
      {"rearWheelCamber", [](auto& b) { b.rearWheelCamber(-6); },
       [](auto& b) { return Controller(b).RearRightWheelCollider->camber; }},
      {"frontSuspension", [](auto& b) { b.frontSuspension(0.35f); },
       [](auto& b) { return Physics(b, true).suspensionDistance; }},
      {"rearSuspension", [](auto& b) { b.rearSuspension(0.35f); },
       [](auto& b) { return Physics(b, false).suspensionDistance; }},
      {"frontWheelWidth", [](auto& b) { b.frontWheelWidth(b.frontWheelWidth() + 40); },
       [](auto& b) { return b.frontLeftTire->model1->LocalScale().x; }},
      {"rearWheelWidth", [](auto& b) { b.rearWheelWidth(b.rearWheelWidth() + 40); },
       [](auto& b) { return b.rearLeftTire->model1->LocalScale().x; }},
      {"frontProfile", [](auto& b) { b.frontProfile(b.frontProfile() + 10); },
       [](auto& b) { return Physics(b, true).radius; }},
      {"rearProfile", [](auto& b) { b.rearProfile(b.rearProfile() + 10); },
       [](auto& b) { return Physics(b, false).radius; }},
      {"frontRimSize", [](auto& b) { b.frontRimSize(b.frontRimSize() + 2); },
       [](auto& b) { return Physics(b, true).radius; }},
      {"rearRimSize", [](auto& b) { b.rearRimSize(b.rearRimSize() + 2); },
       [](auto& b) { return Physics(b, false).radius; }},
      {"frontAntiHorRoll", [](auto& b) { b.frontAntiHorRoll(b.frontAntiHorRoll() + 5000); },
       [](auto& b) { return Controller(b).antiRollFrontHorizontal; }},
      {"rearAntiHorRoll", [](auto& b) { b.rearAntiHorRoll(b.rearAntiHorRoll() + 5000); },
       [](auto& b) { return Controller(b).antiRollRearHorizontal; }},
      {"carMass", [](auto& b) { b.carMass(b.carMass() + 300); }, [](auto& b) { return Controller(b).rigid->mass; }},
      {"frontSuspensionStiffness", [](auto& b) { b.frontSuspensionStiffness(b.frontSuspensionStiffness() + 9000); },
       [](auto& b) { return Physics(b, true).suspensionSpring.spring; }},
      {"rearSuspensionStiffness", [](auto& b) { b.rearSuspensionStiffness(b.rearSuspensionStiffness() + 9000); },
       [](auto& b) { return Physics(b, false).suspensionSpring.spring; }},
      {"frontSuspensionDamping", [](auto& b) { b.frontSuspensionDamping(b.frontSuspensionDamping() + 900); },
       [](auto& b) { return Physics(b, true).suspensionSpring.damper; }},
      {"rearSuspensionDamping", [](auto& b) { b.rearSuspensionDamping(b.rearSuspensionDamping() + 900); },
       [](auto& b) { return Physics(b, false).suspensionSpring.damper; }},
      {"sidewaySlip", [](auto& b) { b.sidewaySlip(0.5f); },
       [](auto& b) { return Physics(b, false).sidewaysFriction.asymptoteValue; }},
      {"frontTrackWidth", [](auto& b) { b.frontTrackWidth(0.1f); },
       [](auto& b) { return Controller(b).FrontRightWheelCollider->node.LocalPosition().x; }},
      {"rearTrackWidth", [](auto& b) { b.rearTrackWidth(0.1f); },
       [](auto& b) { return Controller(b).RearRightWheelCollider->node.LocalPosition().x; }},
      {"FrontGlassString", [](auto& b) { b.FrontGlassString("TAVIX"); },
       [](auto& b) { return b.FrontGlassText->holder->IsActiveSelf() ? 1.f : 0.f; }},
      {"RearGlassString", [](auto& b) { b.RearGlassString("DRIFT"); },
       [](auto& b) { return b.RearGlassText->holder->IsActiveSelf() ? 1.f : 0.f; }},
      {"frontGlassColor", [](auto& b) { b.frontGlassColor(Color::Hex(0xFF0000)); },
       [](auto& b) { return b.FrontGlassText->style.color.g; }},
      {"rearGlassColor", [](auto& b) { b.rearGlassColor(Color::Hex(0xFF0000)); },
       [](auto& b) { return b.RearGlassText->style.color.g; }},
      {"enableSkin", [](auto& b) { b.enableSkin(!b.enableSkin()); },
       [](auto& b) { return Paint(b, [](const Material& m) { return Pointer(m.texture.get()); }); }},
      {"frontBumperActive", [](auto& b) { b.frontBumperActive(false); },
       [](auto& b) { return b.frontBumper->IsFitted() ? 1.f : 0.f; }},
      {"rearBumperActive", [](auto& b) { b.rearBumperActive(false); },
       [](auto& b) { return b.rearBumper->IsFitted() ? 1.f : 0.f; }},
  };
  // A car with a skin, so that the skin switch has something to show.
  for (const PropertyCase& property : cases) {
    SCOPED_TRACE(property.name);
    CarModificationBuilder& builder = Build(Car("Skin_Nissan_350z"));
    RunFrames(3);
    const float before = property.measure(builder);
    property.change(builder);
    RunSeconds(0.5f);
    EXPECT_NE(property.measure(builder), before);
    builder.node.DestroyNow();
  }
}

}  // namespace
}  // namespace tavix::content
