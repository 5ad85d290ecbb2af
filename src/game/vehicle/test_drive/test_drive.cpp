#include "game/vehicle/test_drive/test_drive.h"

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/network/car_camera_follow.h"
#include "platform/resources.h"

namespace tavix {

Ref<VKT_CarControllerV3> TestDrive::OwnCar() { return own_; }

void TestDrive::OnStart() {
  VKT_Settings& settings = *VKT_Settings::Instance();
  settings.behaviorType = VKT_Settings::BehaviorType::Drift;
  settings.runEngineAtAwake = true;
  // A test drive is free driving: no drag race's rules for its resets, nitro or L key.
  if (GameInstance::Instance) GameInstance::Instance->gameType = GameType::OPEN_WORLD;
  // The proving ground lies under a night sky, so the car comes with its lamps on. Every match sets its own time.
  GameInstance::gameSettings.gameTime = GameTime::Night;
  std::string name = GameInstance::carSaveData ? GameInstance::carSaveData->name : fallbackCar;
  Template recipe = Resources::LoadTemplate("Cars/" + name);
  if (!recipe) {
    Log::Warning("There is no car called {}; the test drive takes {}", name, fallbackCar);
    recipe = Resources::LoadTemplate("Cars/" + fallbackCar);
  }
  const Ref<Node> spawned =
      recipe.Create(nullptr, [this](Node& car) { car.SetPose(spawnPoint->Position(), spawnPoint->Rotation()); });
  if (!spawned) return;
  if (const Ref<CarBuilder> builder = spawned->Find<CarBuilder>()) {
    const bool own = GameInstance::carSaveData && GameInstance::carSaveData->name == spawned->name;
    const std::string record =
        own ? GameInstance::carSaveData->ToJson() : CarSaveData::GetDefaultCar(spawned->name).ToJson();
    const GameType gameType = GameInstance::Instance ? GameInstance::Instance->gameType : GameType::OPEN_WORLD;
    builder->SetupCar(record, 0, false, false, gameType, false);
  }
  car_ = spawned->Find<VKT_CarControllerV3>();
  own_ = car_;
  if (hud) hud->car = car_;
  if (camera) {
    camera->target = spawned;
    spawned->Add<CarCameraFollow>().vktCam = camera;
  }
  spawned->Add<CarBurnout>();
}

}  // namespace tavix
