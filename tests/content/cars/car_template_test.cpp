/*
 * Builds cars in a scene from a spec and a saved record, and checks that their looks, handling and
 * lamps follow. BuildCar does the setup for most tests. The record reaches the car over the next
 * frames, so a test runs some before it measures, while a later change of one property mostly
 * shows at once. CarLooks reads the state of nodes, materials and colliders, and CarLamps measures
 * pictures of the drawn screen. Both register the shared assets before they build a car.
 */
#include "content/cars/car_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "content/cars/car_bodywork.h"
#include "content/cars/car_model.h"
#include "content/makers/mesh_builder.h"
#include "content/plates/plate_looks.h"
#include "content/sounds/sounds.h"
#include "engine/physics/physics_system.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/plates/license_base.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/builder/color_text.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/parts/bumper.h"
#include "game/vehicle/parts/car_light.h"
#include "game/vehicle/parts/glass_text.h"
#include "game/vehicle/parts/interiors.h"
#include "game/vehicle/parts/rainbow_tire_color.h"
#include "game/vehicle/parts/underlight.h"
#include "game/vehicle/track/uphill_gravity.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/application.h"
#include "platform/collider.h"
#include "platform/light.h"
#include "platform/quality.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/utf8.h"
#include "support/drawn_test.h"
#include "support/scene_test.h"

namespace tavix::content {
namespace {

/// The shared assets that a car reads, and a ground to stand on.
void RegisterCarAssets() {
  RegisterSounds();
  RegisterCars();
  RegisterCarParts();
  Node& ground = Node::Create("Ground");
  // The box is 1 high and its centre is at -0.5, so cars stand on a surface at y = 0.
  ground.Add<BoxCollider>().size = {200, 1, 200};
  ground.SetPosition({0, -0.5f, 0});
}

/// A drivable car, given `record`.
CarModificationBuilder& BuildCar(const CarSpec& spec, const std::string& record) {
  // The spawn node is made anew for each car. The returned reference belongs to a component of the
  // car, so it must not be used once the car's node has been destroyed.
  Node& car = AddDrivableCar(Node::Create("Spawn"), spec);
  // The third argument is isAI: false gives a driver's own car, with a cockpit.
  car.Get<CarBuilder>().SetupCar(record, 0, false, false, GameType::OPEN_WORLD, false);
  return car.Get<CarModificationBuilder>();
}

// The name must be in the table, because the result of the search is dereferenced unchecked.
const CarSpec& Car(std::string_view name) { return *FindCar(name); }

class CarLooks : public SceneTest {
 protected:
  CarLooks() { RegisterCarAssets(); }

  // A member, so it is added before the constructor's body creates the ground and its collider.
  engine::PhysicsSystem& physics = loop.Add<engine::PhysicsSystem>();

  CarModificationBuilder& Build(const CarSpec& spec) { return BuildCar(spec, StockRecordJson(spec)); }
};

/// A number that tells one look or handling of the car from another.
using Measure = std::function<float(CarModificationBuilder&)>;

// Reads the first paint material and stands for the whole body. The list must not be empty.
float Paint(CarModificationBuilder& b, const std::function<float(const Material&)>& read) {
  return read(*b.bodyPaintMaterials.front());
}

// Turns an address into a number that a Measure can return. A float holds whole numbers exactly up
// to 16777216, so a remainder below 1000003 loses nothing, while a full address would be rounded
// and neighbours could look equal. Two objects still compare equal if their addresses differ by a
// multiple of 1000003. Null gives 0.
float Pointer(const void* p) { return static_cast<float>(reinterpret_cast<std::uintptr_t>(p) % 1000003); }

// Red is enough here, since the test paints the rims a dark grey that changes every channel of a
// lighter stock colour.
float RimMaterialOf(const Ref<TireSizeC>& tire) { return tire->rim->Get<MeshRenderer>().materials[0]->color.r; }

VKT_CarControllerV3& Controller(CarModificationBuilder& b) { return *b.carController; }
// The controller's wheel and the physics collider are two components of one node. The left wheel
// stands for its axle.
WheelCollider& Physics(CarModificationBuilder& b, bool front) {
  return (front ? Controller(b).FrontLeftWheelCollider : Controller(b).RearLeftWheelCollider)
      ->node.Get<WheelCollider>();
}

// One property of the builder: `change` sets it, and `measure` reads its effect from the car
// itself, not from the record.
struct PropertyCase {
  const char* name;
  std::function<void(CarModificationBuilder&)> change;
  Measure measure;
  int frames = 0;  ///< Before the car shows it: at once, but for the plates and the bumpers.
};

// Each property re-applies its part of the car inside the call, but for the few that wait some frames.
TEST_F(CarLooks, EveryPropertyChangesTheCarAtOnce) {
  // New values are derived from the car's own, so that they differ whatever the stock record
  // holds. A part number moves on by a step and wraps, as in (9 + 4) % 11 = 2, and can't land on
  // itself because the step is no multiple of the count. Switches are inverted, and sizes are
  // raised by a fixed amount.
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
      {"underlightPulse", [](auto& b) { b.underlightPulse(true); },
       [](auto& b) { return b.underlight->pulsing ? 1.f : 0.f; }},
      {"underlightPolice", [](auto& b) { b.underlightPolice(true); },
       [](auto& b) { return b.underlight->police ? 1.f : 0.f; }},
      {"glassColor", [](auto& b) { b.glassColor(Color::Hex(0x30A040)); },
       [](auto& b) { return b.glassMaterial->color.g; }},
      {"smokeColor", [](auto& b) { b.smokeColor(Color::Hex(0xFF00FF)); },
       [](auto& b) { return Controller(b).FrontLeftWheelCollider->Particles().front()->startColor.g; }},
      {"smokeRainbowColor", [](auto& b) { b.smokeRainbowColor(true); },
       [](auto& b) {
         // The component may be absent from the smoke's node, which counts as off, just like one
         // that is disabled.
         const Ref<RainbowTireColor> cycler =
             Controller(b).FrontLeftWheelCollider->Particles().front()->node.template Find<RainbowTireColor>();
         return cycler && cycler->IsEnabled() ? 1.f : 0.f;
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
         // All disks are told apart by their texture here, where the rims are told apart by their
         // mesh.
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
      {"traction", [](auto& b) { b.traction(b.traction() > 0.5f ? 0.2f : 0.8f); },
       [](auto& b) { return Controller(b).tractionHelperStrength; }},
      // Kept on the wheel, whose tyre takes it at the next step.
      {"sidewaySlip", [](auto& b) { b.sidewaySlip(0.5f); },
       [](auto& b) { return Controller(b).RearLeftWheelCollider->sidewaysFrictionCurve.asymptoteValue; }},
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
       [](auto& b) { return b.frontBumper->IsFitted() ? 1.f : 0.f; }, 2},
      {"rearBumperActive", [](auto& b) { b.rearBumperActive(false); },
       [](auto& b) { return b.rearBumper->IsFitted() ? 1.f : 0.f; }, 2},
  };
  // A car with a skin, so that the skin switch has something to show.
  for (const PropertyCase& property : cases) {
    SCOPED_TRACE(property.name);
    // Each property gets a car of its own, so no earlier change can hide or cause the effect.
    CarModificationBuilder& builder = Build(Car("Skin_Nissan_350z"));
    // Lets the stock record reach the car first. Otherwise its late arrival could pass for the
    // effect of the change.
    RunFrames(3);
    const float before = property.measure(builder);
    property.change(builder);
    // With `frames` at 2, the car must look the same after one frame and different after the
    // second. At 0 no frame runs between the change and the measure, so the effect has to come
    // from within the call.
    if (property.frames > 0) {
      RunFrames(property.frames - 1);
      EXPECT_EQ(property.measure(builder), before) << "not before its frame";
      RunFrames(1);
    }
    EXPECT_NE(property.measure(builder), before);
    // Removed at once, so that the next car does not spawn into this one.
    builder.node.DestroyNow();
  }
}

TEST_F(CarLooks, TheUnderlightsPoolLiesFaceUpOnTheFloorAndReachesPastTheBody) {
  const CarSpec& spec = Car("Ford_Crown_Victoria");
  CarModificationBuilder& builder = Build(spec);
  builder.underlightColor(Color::Hex(0xFF0000).WithAlpha(0.66f));
  const MeshRenderer& pool = *builder.underlight->glow;
  ASSERT_TRUE(pool.IsEnabled());
  // Drawn from its front only: seen from above, the face must be up.
  for (const Vertex& vertex : pool.mesh->vertices) EXPECT_GT((pool.node.Rotation() * vertex.normal).y, 0.99f);
  // The pool is turned to lie flat, so its own x runs across the car and its own y along it. One
  // more than the body in each direction leaves half a unit of light on every side of a centred
  // pool.
  const Vec3 reach = pool.node.LocalScale();
  EXPECT_GE(reach.x, spec.design.width + 1);
  EXPECT_GE(reach.y, spec.design.length + 1);
}

TEST_F(CarLooks, ASkinSwitchedOffShowsTheChosenStickerAtItsSize) {
  CarModificationBuilder& builder = Build(Car("Skin_Nissan_350z"));
  RunFrames(3);
  builder.enableSkin(true);
  builder.sticker(3);
  builder.stickerSize(2.5f);
  // Set again after the sticker and its size, so that the skin is tested against a sticker that is
  // already chosen.
  builder.enableSkin(true);
  // Holds the material itself, whose texture and scale are changed in place by the calls below.
  const MaterialPtr paint = builder.bodyPaintMaterials.front();
  EXPECT_EQ(paint->texture, Resources::Load<Texture>("Skins/Skin_Nissan_350z")) << "the skin wins while it is on";
  builder.enableSkin(false);
  EXPECT_EQ(paint->texture, Resources::Load<Texture>("Stickers/3"));
  EXPECT_EQ(paint->textureScale, Vec2(2.5f));
  // No sticker is written as -1. The scale then has to return to 1, or the paint would keep the
  // 2.5 of the sticker that has gone.
  builder.sticker(-1);
  builder.enableSkin(false);
  EXPECT_EQ(paint->textureScale, Vec2(1));
}

TEST_F(CarLooks, AStockRecordComesBackUnchangedFromEveryCar) {
  for (const CarSpec& spec : AllCars()) {
    SCOPED_TRACE(spec.name);
    CarModificationBuilder& builder = BuildCar(spec, StockRecordJson(spec));
    RunFrames(3);
    ASSERT_TRUE(builder.saveData());
    // Compares the text, so the order of the keys and the form of the numbers must survive as well
    // as the values.
    EXPECT_EQ(builder.saveData()->ToJson(), StockRecordJson(spec));
    EXPECT_NEAR(builder.frontLeftTire->radiusOfTire, spec.design.wheel.Radius(), 1e-5f);
    const ModificationLimts& limits = builder.modificationLimts;
    // Both ends belong to the range, so a stock value may lie right on a limit.
    const auto inside = [](float value, Vec2 range) { return value >= range.x && value <= range.y; };
    EXPECT_TRUE(inside(static_cast<float>(spec.mass), limits.carMass));
    EXPECT_TRUE(inside(static_cast<float>(spec.design.wheel.rimInches), limits.rimSize));
    EXPECT_TRUE(inside(static_cast<float>(spec.design.wheel.widthMm), limits.wheelWidth));
    EXPECT_TRUE(inside(static_cast<float>(spec.design.wheel.profile), limits.profile));
    // The usual ranges of the handling sliders, widened only as far as the car's own stock setting.
    const CarSaveData& stock = *builder.saveData();
    // Takes in the front and the rear value: for a range of 1500 to 17500 and axles at 9000 and
    // 20000, the result is 1500 to 20000. Axles inside the range leave it as it is.
    const auto usual = [](Vec2 range, Vec2 axles) {
      return Vec2(std::min({range.x, axles.x, axles.y}), std::max({range.y, axles.x, axles.y}));
    };
    EXPECT_EQ(limits.antiHorRoll, usual({1500, 17500}, stock.antiHorRoll));
    EXPECT_EQ(limits.suspensionStiffness, usual({15000, 40000}, stock.suspensionStiffness));
    EXPECT_EQ(limits.suspensionDamping, usual({100, 2000}, stock.suspensionDamping));
    // The first four wheels have members of their own, so a six-wheeler has two extra tyres here
    // and any other car none.
    EXPECT_EQ(builder.extraRearTires.size(), ModelOf(spec).wheels.size() - 4);
    builder.node.DestroyNow();
  }
}

TEST_F(CarLooks, ARecordThatTheCarCannotTakeBecomesOneThatItCan) {
  const CarSpec& spec = Car("Nissan_Patrol");
  // A valid record to start from, so that each field not broken below is one that the car accepts.
  const CarSaveData stock = *CarSaveData::FromJson(StockRecordJson(spec));
  struct Case {
    const char* what;
    std::string record;
    std::function<void(const CarSaveData&)> check;
  };
  CarSaveData broken = stock;
  // Pairs hold the front value, then the rear one. Neither 99 nor -2 is the number of a rim, and
  // both become 0.
  broken.rims = {99, -2};
  // Part numbers are judged one axle at a time: 9 is out of range and becomes 0, while the 3
  // beside it is kept.
  broken.tires = {9, 3};
  // Here 11 is one past the last disk, and 0.5 loses its fraction and becomes 0.
  broken.diskBrakes = {11, 0.5f};
  // Sizes go back to stock as a pair. The value 3e30 still fits a float, so it has to be caught by
  // its range, not by the reading of the number.
  broken.rimSize = {0, 3e30f};
  broken.suspension = {-1, 0};
  broken.carMass = 0;
  broken.bodyColor = "ff8800";
  // Fractions are cut off, not rounded: 0.9 becomes 0, and so the front bumper is off. In the same
  // way a width of 250.7 becomes 250.
  broken.bumperActive = {0.9f, 1};
  broken.wheelWidth = {250.7f, 250.2f};
  std::string overflowing = stock.ToJson();
  // The 11 characters of the key and its colon are replaced, so the old number becomes the value
  // of an unknown key "x" and the text stays valid JSON. A float ends near 3.4e38, so 1e60 can't
  // be held by one.
  overflowing.replace(overflowing.find("\"metallic\":"), 11, "\"metallic\":1e60,\"x\":");
  // A text that is cut short gives the whole stock record, while a record that can be read loses
  // just the fields that the car can't take.
  const std::vector<Case> cases{
      {"not a record", "{\"bodyColor\": [1, 2", [&](const CarSaveData& r) { EXPECT_EQ(r.ToJson(), stock.ToJson()); }},
      {"parts and sizes", broken.ToJson(),
       [&](const CarSaveData& r) {
         EXPECT_EQ(r.rims, Vec2(0, 0));
         EXPECT_EQ(r.tires, Vec2(0, 3));
         EXPECT_EQ(r.diskBrakes, Vec2(0, 0));
         EXPECT_EQ(r.rimSize, stock.rimSize);
         EXPECT_EQ(r.suspension, stock.suspension);
         EXPECT_EQ(r.carMass, stock.carMass);
         // The colour was valid in lower case, and comes back in upper case.
         EXPECT_EQ(r.bodyColor, "FF8800");
         EXPECT_EQ(r.bumperActive, Vec2(0, 1));
         EXPECT_EQ(r.wheelWidth, Vec2(250, 250));
       }},
      {"a number too large", overflowing, [&](const CarSaveData& r) { EXPECT_EQ(r.metallic, stock.metallic); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    CarModificationBuilder& builder = BuildCar(spec, test.record);
    RunFrames(4);
    ASSERT_TRUE(builder.saveData());
    test.check(*builder.saveData());
    EXPECT_TRUE(std::isfinite(builder.frontLeftTire->radiusOfTire));
    builder.node.DestroyNow();
  }
}

TEST_F(CarLooks, AnotherPlayersGlassTextShowsNoLongerThanAPlayerCanTypeAndTheRecordKeepsIt) {
  // A record as large as a message carries, written to tangle the word filter on every car that shows it.
  CarSaveData record = *CarSaveData::FromJson(StockRecordJson(Car("Skin_Nissan_350z")));
  // The 16379 letters and the five characters after them make 16384, with the swear word at the
  // very end.
  record.FrontGlassText = std::string(16 * 1024 - 5, 'a') + " fuck";
  record.RearGlassText = "TAVIX";
  CarModificationBuilder& builder = BuildCar(Car("Skin_Nissan_350z"), record.ToJson());
  RunFrames(3);
  // Counted in characters, not bytes, because that is how the limit on typing is meant to hold for
  // any script.
  EXPECT_EQ(Utf8::Length(builder.FrontGlassText->Shown()), LongestGlassText);
  EXPECT_EQ(builder.RearGlassText->Shown(), "TAVIX");
  // The cut applies to what is shown. The record keeps the full text, so passing it on does not
  // change another player's data.
  EXPECT_EQ(builder.FrontGlassString(), record.FrontGlassText);
}

TEST_F(CarLooks, PaintAndWindowsAreFoundByTheirMaterialsNames) {
  CarModificationBuilder& builder = Build(Car("Toyota_Camry"));
  ASSERT_FALSE(builder.bodyPaintMaterials.empty());
  for (const MaterialPtr& paint : builder.bodyPaintMaterials) EXPECT_EQ(paint->name, "BodyPaint_Shared");
  ASSERT_TRUE(builder.glassMaterial);
  EXPECT_EQ(builder.glassMaterial->name, "Windows");

  // Beside them on a part, a slot of another name is left as it is.
  Node& car = Node::Create("car");
  MeshRenderer& body = car.AddChild("body").Add<MeshRenderer>();
  const MaterialPtr paint = Material::Paint(Colors::White), chrome = Material::Chrome();
  // The name has a prefix here that the stock cars' paint lacks, so the builder has to look for
  // the words within the name.
  paint->name = "Car_BodyPaint_Shared";
  body.materials = {paint, chrome};
  MeshRenderer& glass = car.AddChild("glass").Add<MeshRenderer>();
  const MaterialPtr windows = Material::Glass(), lamp = Material::Glass();
  windows->name = "Windows";
  glass.materials = {windows, lamp, windows};
  // The car is inactive while the component is added and its part lists are filled. The component
  // looks for its materials when the car becomes active, and would find empty lists without this.
  car.SetActive(false);
  CarModificationBuilder& bare = car.Add<CarModificationBuilder>();
  bare.bodyPaints = {body};
  bare.glasses = {glass};
  car.SetActive(true);
  ASSERT_EQ(bare.bodyPaintMaterials.size(), 1u);
  EXPECT_EQ(bare.bodyPaintMaterials[0]->name, "Car_BodyPaint_Shared");
  // The comparison is of pointers: the slot must still hold the same chrome material, not a copy.
  EXPECT_EQ(body.materials[1], chrome);
  ASSERT_TRUE(bare.glassMaterial);
  // Both window slots must share the builder's one glass material, so that a single change of
  // colour reaches every pane. The lamp between them is also glass, but has another name and
  // stays.
  EXPECT_EQ(glass.materials, (std::vector<MaterialPtr>{bare.glassMaterial, lamp, bare.glassMaterial}));
}

TEST_F(CarLooks, OnlyAModsCarOnTheUphillMapFollowsItsGravity) {
  // An empty scene is enough, since the cars look at the scene's name.
  Scene::Register("UpHill", [](Node&) {});
  const auto built = [](GameType type) {
    Node& car = AddDrivableCar(Node::Create("Spawn"), Car("Toyota_Camry"));
    car.Get<CarBuilder>().SetupCar(StockRecordJson(Car("Toyota_Camry")), 0, false, false, type, false);
    const Ref<Node> trigger = car.FindChild("Uphill Gravity Trigger");
    // The && guards against a car without the trigger node and turns the result into a bool.
    return trigger && trigger->Find<UphillCarGravity>();
  };
  EXPECT_FALSE(built(GameType::MODS)) << "elsewhere";
  Scene::Load("UpHill");
  // The scene changes while frames run, not inside Load, so a car built right after Load could
  // still see the old name.
  ASSERT_TRUE(RunUntil([] { return Scene::Name() == "UpHill"; }));
  // Run again for the new scene, which needs a ground of its own.
  RegisterCarAssets();
  EXPECT_TRUE(built(GameType::MODS));
  EXPECT_FALSE(built(GameType::OPEN_WORLD));
}

TEST_F(CarLooks, AnApplyWaitsAFrameAndTheHoodTakesThePaint) {
  const CarSpec& spec = Car("Toyota_Camry");
  CarSaveData record = *CarSaveData::FromJson(StockRecordJson(spec));
  record.bodyColor = "00FF00";
  CarModificationBuilder& builder = BuildCar(spec, record.ToJson());
  // The record has been handed over but no frame has run, so the paint can't be green yet.
  EXPECT_NE(builder.bodyPaintMaterials.front()->color, Color::Hex(0x00FF00));
  RunFrames(3);
  EXPECT_EQ(builder.bodyPaintMaterials.front()->color, Color::Hex(0x00FF00));
  const Ref<Interiors> cockpit = builder.node.FindInChildren<Interiors>(Search::All);
  ASSERT_TRUE(cockpit && cockpit->settings);
  // The hood seen from the driver's seat is a mesh of the cockpit, apart from the body, and has to
  // be painted with it.
  EXPECT_EQ(cockpit->settings->hood->materials[0]->color, Color::Hex(0x00FF00));
  // Compares addresses: the controller must turn the very wheel that the cockpit shows.
  EXPECT_EQ(&*builder.carController->SteeringWheel, &*cockpit->settings->steeringWheel);
}

TEST_F(CarLooks, TheRecordsPlateHangsFrontAndBackAndAChangeReplacesIt) {
  // The other tests do without plates, so they are not among the assets that the fixture
  // registers.
  RegisterPlates();
  const CarSpec& spec = Car("Toyota_Camry");
  CarSaveData record = *CarSaveData::FromJson(StockRecordJson(spec));
  record.licenseString = "3_1_ABD";
  CarModificationBuilder& builder = BuildCar(spec, record.ToJson());
  RunFrames(3);
  const auto platesOn = [&](const Ref<Node>& canvas) { return canvas->FindAllInChildren<LicenseBase>(Search::All); };
  for (const Ref<Node>& canvas : {builder.frontCanvas, builder.backCanvas}) {
    ASSERT_TRUE(canvas);
    const auto plates = platesOn(canvas);
    // Exactly one, so a plate that was added twice fails too.
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0]->GetLicensePlate(), "3_1_ABD");
    EXPECT_TRUE(plates[0]->isReadOnly);
  }
  // Plates are built from the record's text, and the car's plate value must be the one that the
  // plate works out for itself.
  const int value = builder.licensePlateValue;
  EXPECT_EQ(value, platesOn(builder.backCanvas)[0]->CalculateValue());

  builder.licenseString("0_15_1");
  EXPECT_EQ(platesOn(builder.backCanvas)[0]->GetLicensePlate(), "3_1_ABD") << "the plates are rebuilt a frame later";
  // A single frame has to remove the old plates and make the new ones. If the removal came later,
  // the count below would be 2.
  RunFrames(1);
  for (const Ref<Node>& canvas : {builder.frontCanvas, builder.backCanvas}) {
    const auto plates = platesOn(canvas);
    ASSERT_EQ(plates.size(), 1u) << "the old plate is gone";
    EXPECT_EQ(plates[0]->GetLicensePlate(), "0_15_1");
  }
  EXPECT_EQ(builder.licensePlateValue, platesOn(builder.frontCanvas)[0]->CalculateValue());
}

TEST_F(CarLooks, TheBuilderGivesACockpitOnlyToADriverOutsideADragRaceAndThenGoes) {
  const CarSpec& spec = Car("Toyota_Hilux_Double");
  // The police car and the drag race are each left without a cockpit for a reason of their own:
  // the first has no driver, the second is a kind of game that does without.
  const struct {
    const char* what;
    bool isAI;
    GameType gameType;
    bool cockpit;
  } cases[] = {
      {"own car in the open world", false, GameType::OPEN_WORLD, true},
      {"police car", true, GameType::OPEN_WORLD, false},
      {"mods", false, GameType::MODS, true},
      {"drag race", false, GameType::DRAG_RACE, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    Node& car = AddDrivableCar(Node::Create("Spawn"), spec);
    car.Get<CarBuilder>().SetupCar(StockRecordJson(spec), 0, test.isAI, false, test.gameType, false);
    RunFrames(2);
    // By now the builder has removed itself from the car, so code that needs it must fetch it
    // right after the car is made.
    EXPECT_FALSE(car.Find<CarBuilder>());
    const Ref<Interiors> interiors = car.FindInChildren<Interiors>(Search::All);
    ASSERT_TRUE(interiors);
    // The Interiors component is there in every case. What differs is whether a cockpit was put
    // into it.
    EXPECT_EQ(static_cast<bool>(interiors->interior), test.cockpit);
    const Ref<NetworkedCar> player = car.Find<NetworkedCar>();
    // This does not follow the cockpit: the police car has the component as well.
    EXPECT_EQ(static_cast<bool>(player), test.gameType != GameType::DRAG_RACE) << "outside a drag race, a player's car";
    car.DestroyNow();
  }
}

TEST_F(CarLooks, FromTheDriversSeatTheWheelAndTheHandsOnItAreInSight) {
  // The three cockpits are numbered 0 to 2, and the number is cast to the enum to get the path of
  // the template.
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    const Template cockpit = Resources::LoadTemplate(Interiors::PathOf(static_cast<Interiors::Interior>(type)));
    ASSERT_TRUE(cockpit);
    const Ref<Node> made = cockpit.Create(Node::Create("Seat"));
    RunFrames(1);
    const Ref<InteriorSettings> settings = made->Find<InteriorSettings>();
    ASSERT_TRUE(settings && settings->interiorCamera && settings->steeringWheel);
    const Node& eye = *settings->interiorCamera;
    const Vec3 wheel = settings->steeringWheel->Position();
    // The camera sees 30 degrees above and below its middle: the hands hold the wheel left and right of its hub.
    const Vec3 across = settings->steeringWheel->Rotation() * Vec3(0.15f, 0, 0);
    // The hub, and a point 0.15 to each side along the wheel's own x axis, so a tilted wheel is
    // measured along its tilt.
    for (const Vec3 point : {wheel, wheel + across, wheel - across}) {
      // Moves the point into the camera's space, where z is ahead and y is up. The position is
      // taken off first, then the rotation is undone.
      const Vec3 local = Inverse(eye.Rotation()) * (point - eye.Position());
      ASSERT_GT(local.z, 0.3f) << "ahead, past the near clip";
      // The angle above or below the middle of the view: a point 0.3 down and 0.6 ahead is at 26.6
      // degrees and passes. The limit keeps one degree clear of the edge.
      EXPECT_LT(Degrees(std::atan2(std::abs(local.y), local.z)), 29.f);
    }
    made->DestroyNow();
  }
}

TEST(ColorText, ReadsEveryFormAndWritesUpperCase) {
  // In the short forms each digit is doubled, so f80 is FF 88 00, and 88 is 136. Four digits are
  // red, green, blue and alpha, so FF80 is yellowish with no alpha, not a cut-off long form. Any
  // other length, or a character that is no hex digit, gives transparent black.
  const struct {
    const char* text;
    Color read;
  } cases[] = {
      {"FF8000", Color{1, 128 / 255.f, 0, 1}},
      {"#ff8000", Color{1, 128 / 255.f, 0, 1}},
      {"f80", Color{1, 136 / 255.f, 0, 1}},
      {"F808", Color{1, 136 / 255.f, 0, 136 / 255.f}},
      {"FF800040", Color{1, 128 / 255.f, 0, 64 / 255.f}},
      {"FF80", Color{1, 1, 136 / 255.f, 0}},
      {"GG0000", Color{0, 0, 0, 0}},
      {"", Color{0, 0, 0, 0}},
      {"FF80000", Color{0, 0, 0, 0}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(ReadColorText(test.text), test.read);
  }
  EXPECT_EQ(WriteColorText(ReadColorText("#abcdef")), "ABCDEF");
  // Channels are held to 0 and 1 first, so 2 gives FF and -1 gives 00. Then they are rounded: 0.5
  // is 127.5, written as 80, and 0.25 is 63.75, written as 40. The flag adds the alpha.
  EXPECT_EQ(WriteColorText(Color{2, -1, 0.5f, 0.25f}, true), "FF008040");
}

class CarLamps : public DrawnTest {
 protected:
  CarLamps() : DrawnTest(960, 540) {
    RegisterCarAssets();
    loop.Add<engine::PhysicsSystem>();
    Quality::Set(Quality::Level::High);
    MeshBuilder ground;
    ground.Box({0, -0.5f, 0}, {200, 1, 200});
    // The ground with the collider has no mesh, so this one is drawn in the same place for the
    // lamps to light.
    Node::Create("Asphalt").Add<MeshRenderer>(ground.Build(), Material::Lit(Color::Hex(0x3A3D44))).castsShadow = false;
  }
  // The settings are static and outlive the test, so a night set here would otherwise carry over
  // into the next one.
  ~CarLamps() override { GameInstance::gameSettings.gameTime = GameTime::Day; }

  /// The mean brightness of the picture below `top`, a share of its height: the car and the ground around it.
  static float Brightness(const Picture& picture, float top = 0.5f) {
    double sum = 0;
    // With a height of 540 and a `top` of 0.5, rows 270 to 539 are read, which leaves out the sky.
    // `top` must be below 1, or there would be no pixel to divide by.
    const int first = static_cast<int>(picture.height * top);
    for (int y = first; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const Color32 pixel = picture.At(x, y);
        sum += pixel.r + pixel.g + pixel.b;
      }
    }
    // White sums to 3 x 255 = 765, so the result runs from 0 for black to 1 for white.
    return static_cast<float>(sum / (picture.width * (picture.height - first)) / 765);
  }

  /// How brightly the red lamps shine: the light of every pixel that is mostly red.
  static int RedLamps(const Picture& picture) {
    int sum = 0;
    for (const Color32 pixel : picture.pixels) {
      // Red is compared with blue alone: (230, 40, 30) counts with 300, and white does not count,
      // because its blue is as high as its red. Adding up the light lets both larger and brighter
      // lamps raise the sum, which stays within an int for a picture of 960 x 540.
      if (pixel.r >= 200 && pixel.r > pixel.b + 60) sum += pixel.r + pixel.g + pixel.b;
    }
    return sum;
  }

  Picture Shoot(const char* name) {
    // Gives the scene two frames to settle after a change of camera or car before the picture is
    // taken.
    RunFrames(2);
    Picture picture = CaptureScreen();
    // The picture is saved for a person to look at if the variable names a folder. The test itself
    // does not depend on it.
    if (const char* folder = std::getenv("TAVIX_SHOTS")) SavePng(picture, fmt::format("{}/{}.png", folder, name));
    return picture;
  }
};

TEST_F(CarLamps, HeadAndTailLampsLightAtNightAndBrakeLampsWhileBraking) {
  const CarSpec& spec = Car("Mercedes_C63AMG_12");
  AddLighting("Night");
  Camera& camera = AddCamera({3.6f, 1.5f, 5.2f}, {0, 0.4f, 1});

  GameInstance::gameSettings.gameTime = GameTime::Day;
  // The day's car is built after the time has been set, and is destroyed before the night's car,
  // so each picture shows one car under one setting.
  CarModificationBuilder& day = BuildCar(spec, StockRecordJson(spec));
  RunFrames(3);
  const CarLight& dayLights = *day.node.FindInChildren<CarLight>();
  EXPECT_FALSE(dayLights.lightsOn);
  const float unlit = Brightness(Shoot("car-lamps-off"));
  day.node.DestroyNow();

  GameInstance::gameSettings.gameTime = GameTime::Night;
  CarModificationBuilder& night = BuildCar(spec, StockRecordJson(spec));
  RunFrames(3);
  const CarLight& lights = *night.node.FindInChildren<CarLight>();
  EXPECT_TRUE(lights.lightsOn);
  EXPECT_TRUE(lights.mesh->IsEnabled());
  // At least 5 percent brighter than by day, in the same view and under the same scene lighting,
  // so the gain comes from the lamps.
  EXPECT_GT(Brightness(Shoot("car-lamps-front")), unlit * 1.05f);

  // Behind the car now, to the left, since the nose points along positive z.
  camera.node.SetPosition({-3.4f, 1.4f, -5.6f});
  camera.node.LookAt({0, 0.5f, -0.5f});
  EXPECT_FALSE(lights.brakeGlow->IsEnabled());
  // The tail lamps are already lit and red at this point, so braking is measured against them and
  // not against darkness.
  const int cruising = RedLamps(Shoot("car-lamps-rear"));
  // The brake pedal is held down through every frame, as the driver would.
  VKT_CarControllerV3& controller = *night.carController;
  std::function<void()> press = [&] { controller.brakeInput = 1; };
  for (int frame = 0; frame < 3; ++frame) press(), RunFrames(1);
  press();
  EXPECT_TRUE(lights.brakeGlow->IsEnabled());
  // Taken directly, because Shoot would run two more frames in which nobody holds the pedal.
  Picture braking = CaptureScreen();
  if (const char* folder = std::getenv("TAVIX_SHOTS"))
    SavePng(braking, fmt::format("{}/car-lamps-braking.png", folder));
  // With 100000 while cruising, braking has to give more than 130000.
  EXPECT_GT(RedLamps(braking), cruising * 1.3) << "a braking car reads at once";
}

TEST_F(CarLamps, AStorePictureIsPhotographedOnceAndThenReadBack) {
  const auto picture = Resources::Load<Texture>("CarScreenshots/Audi_R8_13");
  ASSERT_TRUE(picture);
  const auto opaque = std::ranges::count_if(picture->picture.pixels, [](Color32 pixel) { return pixel.a > 128; });
  // More than a fifth of the picture must be solid, so an empty photograph with a clear background
  // fails.
  EXPECT_GT(opaque, picture->picture.pixels.size() / 5);
  const auto folder = std::filesystem::path(Application::DataFolder()) / "CarScreenshots";
  ASSERT_TRUE(std::filesystem::exists(folder));
  // Counts the files in the folder: the one load above must have written one picture and nothing
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  // No store picture exists under a police car's name, and the load gives null instead of an empty
  // texture.
  EXPECT_FALSE(Resources::Load<Texture>("CarScreenshots/Police_Premium_Bugatti_Veyron"));
}

}  // namespace
}  // namespace tavix::content

namespace tavix::content {
namespace {

TEST_F(CarLamps, ACarInTheAirShowsItsUndersideNotABlackSlab) {
  AddLighting("Dusk");
  CarModificationBuilder& car = BuildCar(Car("Toyota_Camry"), StockRecordJson(Car("Toyota_Camry")));
  // High enough for the camera, at a height of 1.2, to look up at the car. Few frames run before
  // the picture, so the car has hardly begun to fall.
  car.node.SetPosition({0, 6, 0});
  RunFrames(1);
  // From below, a patch of the floor beside the exhaust in the middle of the picture.
  AddCamera({0.5f, 1.2f, 3.5f}, car.node.Position() + Vec3(0, 0, 0.3f));
  const Picture picture = Shoot("car-underside-in-the-air");
  double sum = 0;
  int count = 0;
  // Multiplied before it is divided, as 40 / 100 would be 0 in whole numbers. For 960 x 540 this
  // covers rows 216 to 296 and columns 470 to 527.
  for (int y = picture.height * 40 / 100; y < picture.height * 55 / 100; ++y) {
    for (int x = picture.width * 49 / 100; x < picture.width * 55 / 100; ++x, ++count) {
      const Color32 pixel = picture.At(x, y);
      sum += (pixel.r + pixel.g + pixel.b) / 3.0;
    }
  }
  // The mean is on a scale of 0 to 255, so the floor may be dark but not black.
  EXPECT_GT(sum / count, 28) << "lit by the ground below, as far as it reaches";
}

TEST_F(CarLooks, HeadLampsLightTheRoadAhead) {
  Node& spawn = Node::Create("Spawn");
  // Turned away from the world's axes, so beams that ignored the car's rotation would be 70
  // degrees off and fail the check below.
  spawn.SetRotation(Euler(0, 70, 0));
  Node& car = AddDrivableCar(spawn, Car("Toyota_Camry"));
  RunFrames(1);
  const auto beams = car.FindAllInChildren<Light>(Search::All);
  int spots = 0;
  for (const Ref<Light>& lamp : beams) {
    if (lamp->kind != Light::Kind::Spot) continue;
    ++spots;
    const Vec3 axis = lamp->node.Forward();
    // The cosine of the angle between beam and car: 0.95 allows about 18 degrees, which leaves
    // room for the dip.
    EXPECT_GT(Dot(axis, car.Forward()), 0.95f) << axis.x << " " << axis.y << " " << axis.z;
    EXPECT_LT(axis.y, 0) << "dipped";
  }
  // Without this count, a car that had no spot lamps would pass, as the checks in the loop would
  // never run.
  EXPECT_EQ(spots, 2);
}

}  // namespace
}  // namespace tavix::content
