#include "game/playscene/game_manager.h"

#include <algorithm>

#include "game/playscene/hud/car_dashboard.h"
#include "game/playscene/play_rules.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/police/police_chase.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "game/vehicle/scoring/car_scoring.h"
#include "platform/log.h"
#include "platform/network_view.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"

namespace tavix {

int GameManager::playerIndex = 0;

void GameManager::OnWake() {
  Instance = *this;
  BackManager::InitializeBack();
  // An open-world room is closed while its master loads the map; now others may find it and come in.
  const bool openWorld = !GameInstance::Instance || GameInstance::Instance->gameType == GameType::OPEN_WORLD;
  if (openWorld && Rooms::InRoom() && Rooms::IsMaster()) {
    Rooms::SetVisible(true);
    Rooms::SetOpen(true);
  }
}

Ref<Node> GameManager::OW_spawnPoint() const {
  const bool king = GameInstance::Instance && GameInstance::Instance->gameType == GameType::MODS;
  const auto& points = king ? KingSpawnPoints : OW_SpawnPoints;
  // A King's start is the one of the number the room's master gave out.
  if (king && Rooms::InRoom()) {
    playerIndex = Rooms::LocalPlayer().properties["i"].As<int>().value_or(Rooms::LocalPlayer().number);
  }
  const auto index =
      king ? KingSpawnPoint(playerIndex, points.size()) : PickSpawnPoint(points.size(), GameInstance::Rng());
  if (!index || !points[*index]) {
    Log::Error("Spawn points must be set in the editor!");
    return nullptr;
  }
  return points[*index];
}

void GameManager::OnStart() {
  // The drag race has a start of its own; every other map is roamed.
  const bool dragStrip = std::ranges::count(GameInstance::duvaZudoLevels, Scene::Name()) > 0;
  if (dragStrip && GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE) return;
  if (auto* settings = VKT_Settings::Instance()) settings->behaviorType = VKT_Settings::BehaviorType::Drift;
  const Ref<Node> spawn = OW_spawnPoint();
  if (!spawn) return;

  std::string carName;
  if (GameInstance::Instance && GameInstance::Instance->isInStore) {
    carName = GameInstance::Instance->shownCarName;
  } else if (GameInstance::playerStats && GameInstance::playerStats->GetSelectedCar()) {
    carName = GameInstance::playerStats->GetSelectedCar()->name;
  }
  // Started straight into a map, the game has the car for this drive but no garage to pick it from.
  if (carName.empty() && GameInstance::carSaveData) carName = GameInstance::carSaveData->name;
  LocalPlayer = CreateOwnCar(carName, *spawn);
  if (!LocalPlayer || (GameInstance::Instance && GameInstance::Instance->isInStore)) return;
  const bool openWorld = !GameInstance::Instance || GameInstance::Instance->gameType == GameType::OPEN_WORLD;
  if (openWorld && Scene::Name() != "TestDrive") {
    for (int i = 0; i < static_cast<int>(Police_SpawnPoints.size()); ++i) {
      if (Police_SpawnPoints[i]) CreatePoliceCar(i, *Police_SpawnPoints[i]);
    }
  }
  StartRoutine(ResumeRooms());
}

Ref<Node> GameManager::CreateOwnCar(const std::string& carName, const Node& at) {
  const Template car = Resources::LoadTemplate("Cars/" + carName);
  if (!car) {
    Log::Warning("There is no car {}", carName);
    return nullptr;
  }
  const Vec3 position = at.Position();
  const Quat rotation = at.Rotation();
  const bool own = GameInstance::carSaveData && GameInstance::carSaveData->name == carName &&
                   !(GameInstance::Instance && GameInstance::Instance->isInStore);
  const std::string record = own ? GameInstance::carSaveData->ToJson() : CarSaveData::GetDefaultCar(carName).ToJson();
  Ref<Node> made;
  if (Rooms::InRoom()) {
    // Every other player gets a copy, painted from the record that goes with it.
    made = NetworkView::Create(NetworkedCar::RoomTemplate + carName, position, rotation, {record, carName, 0});
    if (made) {
      made->Add<CarScoring>();
      made->Add<PoliceChase>();
    }
  }
  if (!made) {
    made = car.Create(nullptr, [&](Node& root) {
      root.SetPose(position, rotation);
      root.Add<NetworkedCar>();
      root.Add<CarScoring>();
      root.Add<PoliceChase>();
    });
  }
  if (const Ref<CarBuilder> builder = made->Find<CarBuilder>()) {
    const GameType gameType = GameInstance::Instance ? GameInstance::Instance->gameType : GameType::OPEN_WORLD;
    builder->SetupCar(record, 0, false, false, gameType, false);
  }
  made->name = "You";
  if (auto controller = made->FindInChildren<VKT_CarControllerV3>()) {
    controller->_wheelTypeChoise = VKT_CarControllerV3::WheelType::RWD;
    controller->canControl = true;
    // The HUD's drive-mode button carries the L key here, and cycles through two wheels as well.
    controller->listensToDriveDriftKey = false;
    controller->EnsureEngineRunning();
  }
  if (CarDashboard::Instance) CarDashboard::Instance->SetPlayerCar(*made);
  return made;
}

Ref<Node> GameManager::CreatePoliceCar(int index, const Node& at) {
  if (PoliceCarNames.empty()) return nullptr;
  const std::string name = PoliceCarNames[GameInstance::Rng().Range(0, static_cast<int>(PoliceCarNames.size()))];
  const Template car = Resources::LoadTemplate("Cars/" + name);
  if (!car) {
    Log::Warning("There is no car {}", name);
    return nullptr;
  }
  const Vec3 position = at.Position();
  const Quat rotation = at.Rotation();
  Ref<Node> made = car.Create(nullptr, [&](Node& root) {
    root.SetPose(position, rotation);
    if (const Ref<VKT_CarControllerV3> controller = root.Find<VKT_CarControllerV3>()) controller->AIController = true;
    if (const Ref<VKT_AICarController> ai = root.Find<VKT_AICarController>()) ai->policeSpawnpointIndex = index;
    root.Add<NetworkedCar>();
  });
  if (const Ref<CarBuilder> builder = made->Find<CarBuilder>()) {
    builder->SetupCar(CarSaveData::GetDefaultCar(name).ToJson(), index, true, false, GameType::OPEN_WORLD, false);
  }
  made->name = name;
  PoliceCars.push_back(made);
  return made;
}

Routine GameManager::ResumeRooms() {
  co_await Seconds(2.5f);
  Rooms::SetPaused(false);
}

void GameManager::ResetPlayer() { StartRoutine(ResetRoutine()); }

Routine GameManager::ResetRoutine() {
  const Ref<Node> spawn = OW_spawnPoint();
  if (!spawn || !LocalPlayer) co_return;
  Ref<Rigidbody> body = LocalPlayer->FindInChildren<Rigidbody>();
  if (!body) co_return;
  body->velocity = {};
  body->angularVelocity = {};
  LocalPlayer->SetPose(spawn->Position(), spawn->Rotation());
  body->isKinematic = true;
  co_await Seconds(0.1f);
  if (body) body->isKinematic = false;
}

}  // namespace tavix
