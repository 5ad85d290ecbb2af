#include "game/vehicle/builder/car_builder.h"

#include "game/shell/game_instance.h"
#include "game/shell/in_main_menu.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/parts/interiors.h"
#include "game/vehicle/police/ghost_car.h"
#include "game/vehicle/track/uphill_gravity.h"
#include "platform/log.h"
#include "platform/network_view.h"
#include "platform/rooms.h"
#include "platform/scene.h"

namespace tavix {
namespace {

GameType PresentGameType() { return GameInstance::Instance ? GameInstance::Instance->gameType : GameType::OPEN_WORLD; }

}  // namespace

void CarBuilder::OnWake() { carName_ = node.name; }

void CarBuilder::OnStart() {
  // A car that was built by a direct call has already gone.
  if (!Rooms::InRoom()) return;
  const Ref<NetworkView> view = node.Find<NetworkView>();
  if (!view) return;
  const NetValues& data = view->CreationData();
  if (data.Size() < 3) return;
  const std::string record = data[0].As<std::string>().value_or("");
  const int index = data[2].As<int>().value_or(0);
  if (PresentGameType() != GameType::DRAG_RACE || data.Size() < 4) {
    SetupCar(record, index, false, false, PresentGameType(), false);
  } else {
    const bool easy = data.Size() > 4 && data[4].As<bool>().value_or(false);
    SetupCar(record, index, false, true, PresentGameType(), easy);
  }
}

// The per-mode gameplay components take `index`, `onlineAI` and `easyAi`; a car without them is still whole.
void CarBuilder::SetupCar(const std::string& settings, int index, bool isAI, [[maybe_unused]] bool onlineAI,
                          GameType gameType, [[maybe_unused]] bool easyAi) {
  const Ref<CarModificationBuilder> builder = node.Find<CarModificationBuilder>();
  if (builder) {
    auto record = CarSaveData::FromJson(settings);
    if (!record) {
      // Records come from peers too: one that cannot be read shows the car as it leaves the factory.
      Log::Warning("The record of car {} cannot be read, so it shows its stock one", carName_);
      record = CarSaveData::GetDefaultCar(carName_);
    }
    builder->SetRecord(std::make_shared<CarSaveData>(std::move(*record)));
    builder->showsDecals = !isAI;
    builder->StartRoutine(builder->ApplySaveData());
  }

  if (!InMainMenu()) {
    // Outside a drag race a car is one of the players' cars, or a police car; a template may already carry one.
    const bool playersCar = gameType == GameType::MODS || gameType == GameType::OPEN_WORLD;
    if (playersCar) {
      Ref<NetworkedCar> car = node.Find<NetworkedCar>();
      if (!car) car = node.Add<NetworkedCar>();
      if (gameType == GameType::OPEN_WORLD && isAI) car->PoliceSpawnpointIndex = index;
    }
    // Only the uphill map has the track markers that this gravity follows.
    if (gameType == GameType::MODS && Scene::Name() == "UpHill") {
      node.AddChild("Uphill Gravity Trigger").Add<UphillCarGravity>();
    }
    // In a room the others see a police car through its ghost while it chases.
    if (gameType == GameType::OPEN_WORLD && isAI && Rooms::InRoom()) {
      if (const Ref<Node> ghost = NetworkView::Create(GhostCar::PathOf(node.name), {}, {})) {
        ghost->Get<GhostCar>().Target = node.Find<VKT_AICarController>();
      }
    }
    const Ref<Interiors> interiors = node.FindInChildren<Interiors>(Search::All);
    const bool interior = (gameType == GameType::MODS) || (gameType == GameType::OPEN_WORLD && !isAI);
    if (interior && interiors) {
      interiors->CreateInterior();
      builtInterior = true;
    }
  }
  Destroy();
}

}  // namespace tavix
