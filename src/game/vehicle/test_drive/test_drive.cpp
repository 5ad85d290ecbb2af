#include "game/vehicle/test_drive/test_drive.h"

#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "platform/resources.h"

namespace tavix {

Ref<VKT_CarControllerV3> TestDrive::OwnCar() { return own_; }

void TestDrive::OnStart() {
  VKT_Settings& settings = *VKT_Settings::Instance();
  settings.behaviorType = VKT_Settings::BehaviorType::Drift;
  settings.runEngineAtAwake = true;
  // A test drive is free driving: no drag race's rules for its resets, nitro or L key.
  if (GameInstance::Instance) GameInstance::Instance->gameType = GameType::OPEN_WORLD;
  std::string name = GameInstance::carSaveData ? GameInstance::carSaveData->name : fallbackCar;
  Template recipe = Resources::LoadTemplate("Cars/" + name);
  if (!recipe) {
    Log::Warning("There is no car called {}; the test drive takes {}", name, fallbackCar);
    recipe = Resources::LoadTemplate("Cars/" + fallbackCar);
  }
  const Ref<Node> spawned = recipe.CreateAt(spawnPoint->Position(), spawnPoint->Rotation());
  if (!spawned) return;
  car_ = spawned->Find<VKT_CarControllerV3>();
  own_ = car_;
  car_->_wheelTypeChoise = VKT_CarControllerV3::WheelType::RWD;
  car_->listensToDriveDriftKey = true;
  if (buttons) buttons->PlayerCar = car_;
  if (hud) hud->car = car_;
  if (camera) camera->target = spawned;
}

}  // namespace tavix
