// A catalogue car on a wide slab of asphalt, with the car settings and sounds of the game.
#pragma once

#include "content/cars/car_bodywork.h"
#include "content/cars/car_template.h"
#include "content/sounds/sounds.h"
#include "engine/physics/physics_system.h"
#include "game/shell/records/car_save_data.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "support/scene_test.h"

namespace tavix {

class CarTest : public SceneTest {
 protected:
  CarTest() {
    content::RegisterSounds();
    content::RegisterCars();
    content::RegisterCarParts();
    stockSettings_ = Settings();
    // Slabs of 400 m: the wheels' rays lose their ground on much bigger boxes.
    for (int x = -3; x <= 3; ++x) {
      for (int z = -3; z <= 3; ++z) {
        Node& ground = Node::Create("ground");
        ground.SetPosition({x * 400.f, -0.5f, z * 400.f});
        auto& box = ground.Add<BoxCollider>();
        box.size = {400, 1, 400};
        box.material = content::GroundMaterial(content::Ground::Asphalt);
      }
    }
  }

  // The settings are shared by every car of the run: a preset or unit one test picks stays with it alone.
  ~CarTest() override { Settings() = stockSettings_; }

  static VKT_Settings& Settings() { return *VKT_Settings::Instance(); }

  VKT_CarControllerV3& Spawn(const std::string& name, Vec3 position = {}, Quat rotation = {}) {
    Node& holder = Node::Create("spawn");
    holder.SetPose(position, rotation);
    const content::CarSpec* spec = content::FindCar(name);
    EXPECT_NE(spec, nullptr) << name;
    Node& built = content::AddDrivableCar(holder, *spec);
    // As every scene does: the car's stock record is applied one frame after it is made.
    built.Get<CarBuilder>().SetupCar(CarSaveData::GetDefaultCar(name).ToJson(), 0, false, false, GameType::OPEN_WORLD,
                                     false);
    car = &built.Get<VKT_CarControllerV3>();
    return *car;
  }

  float ForwardSpeed() const { return Dot(car->rigid->velocity, car->node.Forward()) * 3.6f; }
  float SidewaysSpeed() const { return Dot(car->rigid->velocity, car->node.Right()) * 3.6f; }
  /// The angle between where the car points and where it goes, in degrees.
  float SlideAngle() const {
    const Vec3 velocity = car->rigid->velocity;
    if (Length(velocity) < 1) return 0;
    return Degrees(std::atan2(std::abs(Dot(velocity, car->node.Right())), Dot(velocity, car->node.Forward())));
  }
  float Upright() const { return car->node.Up().y; }

  engine::PhysicsSystem& physics = loop.Add<engine::PhysicsSystem>();
  VKT_CarControllerV3* car = nullptr;

 private:
  VKT_Settings stockSettings_;
};

}  // namespace tavix
