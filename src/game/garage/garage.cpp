/*
 * Puts the player's selected car and drone on the garage stand and writes the edits made there
 * back into the player's record. A request for a car takes a new build number and starts a routine
 * that waits, clears the old car, creates the new one and calls back; a routine whose number is no
 * longer the current one gives up at its next check. The record that the shown car was built from
 * is remembered, and saving goes ahead only while it, the stand's record and the player's selected
 * car are one object.
 */
#include "game/garage/garage.h"

#include "game/drone/drone_builder.h"
#include "game/drone/drone_controller.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage_tutorial.h"
#include "game/garage/orbit_camera.h"
#include "game/online/online_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"

namespace tavix {

void Garage::OnWake() {
  Instance = this;
  // Cars on the stand stay quiet.
  if (VKT_Settings* settings = VKT_Settings::Instance()) settings->runEngineAtAwake = false;
}

void Garage::OnStart() {
  // Back from a test drive of a catalogue car: the next drive is the player's own again.
  if (GameInstance::Instance) GameInstance::Instance->isInStore = false;
  // A player's record may be replaced by the account's: the stand follows it.
  if (OnlineManager::Instance)
    OnlineManager::Instance->onPlayerProfileLoaded.Subscribe(this, [this] {
      StartUp(true);
      CreateDrone();
    });
  StartRoutine(StartUpAfterMenu());
  CreateDrone();
}

void Garage::CreateDrone() {
  // The old drone goes before the checks below, so that a newly loaded profile without a drone
  // leaves the place empty.
  if (drone) {
    drone->Destroy();
    drone = nullptr;
    Resources::ReleaseUnused();
  }
  PlayerStats* stats = GameInstance::playerStats.get();
  if (!stats || !droneSpawnPoint || stats->purchasedDrones.empty()) return;
  const std::optional<DroneSaveData> selected = stats->GetSelectedDrone();
  const Template recipe = selected ? Resources::LoadTemplate("Drones/" + selected->name) : Template();
  if (!recipe) return;
  drone = recipe.CreateAt(droneSpawnPoint->Position(), droneSpawnPoint->Rotation());
  if (!drone) return;
  drone->SetParent(droneSpawnPoint, Keep::WorldPose);
  // Held in place sideways, the drone can still move up and down.
  if (const Ref<Rigidbody> body = drone->Find<Rigidbody>()) body->constraints = FreezePositionX | FreezePositionZ;
  if (const Ref<DroneBuilder> builder = drone->Find<DroneBuilder>()) builder->SetupDrone(selected->ToJson());
  if (const Ref<Drone_Controller> flight = drone->Find<Drone_Controller>()) flight->motorOn = true;
}

Routine Garage::StartUpAfterMenu() {
  // The menu shows its start panel as it starts; the garage that a new player is led into opens over it.
  co_await NextFrame();
  StartUp(false);
}

void Garage::StartUp(bool profileLoaded) {
  IsSelectingCar = false;
  if (GarageTutorial::IsNewPlayer()) {
    // Adding the difference sets the balance to StartCoins instead of raising it, so running this
    // again for a new player does not pile coins up.
    Wallet::Add(Currency::Coins, GarageTutorial::StartCoins - Wallet::Balance(Currency::Coins));
    GameInstance::playerStats->garageCapacity = 0;
    if (GarageTutorial::Instance && GarageTutorial::Instance->IsRunning()) {
      GarageTutorial::Instance->OnProfileLoaded();
    } else if (MainMenu::Instance && MainMenu::Instance->garagePanel &&
               !MainMenu::Instance->garagePanel->IsActiveSelf()) {
      MainMenu::Instance->GarageButton();
    }
    return;
  }
  if (GarageTutorial::Instance) GarageTutorial::Instance->OnProfileLoaded();
  // A loaded profile without a car takes the old one off the stand.
  if (profileLoaded || (GameInstance::playerStats && GameInstance::playerStats->GetSelectedCar())) ShowSelectedCar();
}

void Garage::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Garage::CreateCar(Callback callback) {
  // Nothing is built on a stand that is going away with its menu.
  if (!IsRunning()) return;
  // The raised number makes a build that is still waiting out of date.
  StartRoutine(BuildPreview(++build_, std::move(callback)));
}

void Garage::CreateNewCar(int category, int position, Callback callback) {
  const auto& cars = Catalogue::All();
  const CatalogueCar* found = nullptr;
  for (const CatalogueCar& entry : cars) {
    // The search runs on after a match, so of two entries at one place the later is taken.
    if (entry.category == category && entry.position == position) found = &entry;
  }
  // A position beyond its category stands for the very first car, as an unknown name does.
  shownCarName = found ? found->name : cars.front().name;
  GameInstance::SaveStats();
  CreateCar(std::move(callback));
}

void Garage::ShowSelectedCar(Callback callback) {
  PointAtSelectedCar();
  if (!originalCarSaveData) {
    if (car) car->Destroy();
    car = nullptr;
    carModificationBuilder = nullptr;
    builtFrom_ = nullptr;
    // No build follows here, but the number still goes up, or a build under way would put its car
    // on the emptied stand.
    ++build_;
    if (placeholder) placeholder->SetActive(true);
    callback();
    return;
  }
  CreateCar(std::move(callback));
}

void Garage::PointAtSelectedCar() {
  std::shared_ptr<CarSaveData> selected =
      GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
  // The stand shares the player's own record and does not copy it; EditsSelectedCar relies on
  // that.
  originalCarSaveData = selected;
  shownCarName = selected ? selected->name : std::string();
  if (selected) GameInstance::carSaveData = selected;
}

Routine Garage::BuildPreview(int build, Callback callback) {
  co_await Seconds(PreviewSettle);
  // Overtaken during the wait: it leaves without its callback, and the stand belongs to the later
  // build.
  if (build != build_) co_return;
  if (car && !car->IsActiveSelf()) {
    car->SetActive(true);
    callback();
    co_return;
  }
  if (car) {
    car->Destroy();
    car = nullptr;
    carModificationBuilder = nullptr;
    builtFrom_ = nullptr;
    Resources::ReleaseUnused();
  }
  const Template recipe = Resources::LoadTemplate(CAR_PATH_PREFIX + shownCarName);
  if (!recipe || !originalCarSaveData) {
    Log::Warning("The garage has no car called \"{}\" to show", shownCarName);
    callback();
    co_return;
  }
  const Quat heading = carSpawnPoint ? carSpawnPoint->Rotation() : Quat();
  const Vec3 place = carSpawnPoint ? carSpawnPoint->Position() : Vec3(0, 0.5f, 0);
  car = recipe.CreateAt(place, heading);
  if (!car) {
    callback();
    co_return;
  }
  if (placeholder) placeholder->SetActive(false);
  if (const Ref<Rigidbody> body = car->Find<Rigidbody>()) body->constraints = FreezePositionX | FreezePositionZ;
  carModificationBuilder = car->Find<CarModificationBuilder>();
  // Noted at the moment of building, since originalCarSaveData may be pointed at another record
  // while this car still stands here.
  builtFrom_ = originalCarSaveData;
  if (const Ref<CarBuilder> builder = car->Find<CarBuilder>()) {
    builder->SetupCar(originalCarSaveData->ToJson(), 0, false, false, GameType::DRAG_RACE, false);
  }
  if (const Ref<VKT_CarControllerV3> controller = car->Find<VKT_CarControllerV3>()) controller->mainMenuSteer = 0.7f;
  if (const Ref<ZentraOrbitCamera> orbit = cam ? cam->node.Find<ZentraOrbitCamera>() : nullptr) {
    orbit->StartRoutine(orbit->Default(0, true));
  }
  co_await Seconds(PreviewSettle);
  // Asked again because a later request may have come during the second wait; its own callback is
  // the one to run.
  if (build != build_) co_return;
  // A selection that this build overtook would otherwise wait for ever.
  if (!callback) IsSelectingCar = false;
  callback();
}

bool Garage::EditsSelectedCar() const {
  if (!carModificationBuilder || !carModificationBuilder->saveData() || !GameInstance::playerStats) return false;
  const std::shared_ptr<CarSaveData> selected = GameInstance::playerStats->GetSelectedCar();
  // Compares the pointers, not the contents: a stock record of the same model in the store is not
  // taken for the owned car.
  return selected && builtFrom_ == selected && originalCarSaveData == selected;
}

void Garage::SaveCar() {
  if (!EditsSelectedCar()) return;
  const std::shared_ptr<CarSaveData> selected = GameInstance::playerStats->GetSelectedCar();
  // Copies into the existing record instead of replacing it, so the pointers compared by
  // EditsSelectedCar stay equal after a save.
  selected->Copy(*carModificationBuilder->saveData());
  originalCarSaveData = selected;
  GameInstance::carSaveData = selected;
  GameInstance::SaveStats();
}

void Garage::SaveWaznyatPresetsOnly() {
  if (!EditsSelectedCar()) return;
  const std::shared_ptr<CarSaveData> selected = GameInstance::playerStats->GetSelectedCar();
  // Only the presets go over; other changes held by the builder stay out of the stored car until
  // SaveCar.
  selected->waznyehPresets = carModificationBuilder->waznyehPresets;
  // The builder's own record keeps them too, so that a later payment does not take them away again.
  carModificationBuilder->saveData()->waznyehPresets = carModificationBuilder->waznyehPresets;
  originalCarSaveData = selected;
  GameInstance::carSaveData = selected;
  GameInstance::SaveStats();
}

}  // namespace tavix
