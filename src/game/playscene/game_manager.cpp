/*
 * Sets up a play when its scene starts and looks after the cars from then on. Starting picks a
 * spawn point, builds the player's car there, hands it to the dashboard, adds police in the open
 * world and then schedules the release of the room's messages. A map with a spline takes another
 * path: its cars come with the scene, collect in a shared list and are ranked there after each
 * frame's updates. A static race flag gates the lane race: it is up from waking outside a room,
 * and in a room it goes up once every player has reported ready.
 */
#include "game/playscene/game_manager.h"

#include <algorithm>
#include <functional>

#include "game/playscene/hud/car_dashboard.h"
#include "game/playscene/play_rules.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/lane/dr_car.h"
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
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/spline.h"

namespace tavix {

// OW_spawnPoint refreshes this from the room in the King mode, so it has to run before
// CreateOwnCar, which sends the value along with the car.
int GameManager::playerIndex = 0;

void GameManager::OnWake() {
  Instance = *this;
  inRace_ = !Rooms::InRoom();
  // An open-world room is created closed and unlisted; it lets others in once its master's map is there.
  const bool openWorld = !GameInstance::Instance || GameInstance::Instance->gameType == GameType::OPEN_WORLD;
  if (openWorld && Rooms::InRoom() && Rooms::IsMaster()) {
    Rooms::SetVisible(true);
    Rooms::SetOpen(true);
  }
  BackManager::InitializeBack();
}

bool GameManager::InRace() { return inRace_ && Scene::Name() != "MainMenu"; }

// Removes at most one destroyed car per call, so the list can still hold empty references and
// callers test each entry. Without a manager they get a shared empty list, never a dangling one.
std::vector<Ref<DR_Car>>& GameManager::Cars() {
  static std::vector<Ref<DR_Car>> none;
  if (!Instance) return none;
  auto& list = Instance->cars;
  if (const auto gone = std::ranges::find_if(list, [](const Ref<DR_Car>& car) { return !car; }); gone != list.end())
    list.erase(gone);
  return list;
}

Ref<DR_Car> GameManager::playerCar() {
  for (const Ref<DR_Car>& car : Cars())
    if (car && car->mine() && dynamic_cast<PlayerCar*>(car.Get())) return car;
  return nullptr;
}

void GameManager::OnLateUpdate() {
  if (cars.empty()) return;
  // Ranking works on a copy, because the shared list keeps the order in which the cars were added.
  // The sort is stable, so cars level on distance keep that order and do not swap places from
  // frame to frame. Distances of 120, 300 and 300 give places 3, 1 and 2.
  std::vector<Ref<DR_Car>> ranked = Cars();
  std::erase_if(ranked, [](const Ref<DR_Car>& car) { return !car; });
  std::ranges::stable_sort(ranked, std::greater{}, [](const Ref<DR_Car>& car) { return car->distanceCovered; });
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const Ref<RacePlace>& marker = ranked[i]->racePlace;
    // A finished car keeps the place it ended with, yet still takes up its rank, so the cars
    // behind it are not moved up. The marker is told of real changes only.
    if (marker && !ranked[i]->finished && marker->Place() != static_cast<int>(i) + 1)
      marker->SetPlace(static_cast<int>(i) + 1);
  }
}

void GameManager::Ready() {
  if (!Rooms::InRoom()) return;
  Rooms::SetOwnProperties({{"r", true}});
  StartRoutine(OpenWhenAllReady());
}

Routine GameManager::OpenWhenAllReady() {
  // Leaving the room also ends the wait, or the routine would poll for ever. A player whose "r" is
  // missing counts as not ready.
  co_await Until([] {
    return !Rooms::InRoom() || std::ranges::all_of(Rooms::Players(), [](const RoomPlayer& player) {
      return player.properties["r"].As<bool>().value_or(false);
    });
  });
  inRace_ = true;
}

int GameManager::GetStartIndex() const {
  if (!spline) return -1;
  return spline->FindByTag(GameInstance::gameSettings.reverse ? "SpawnReverse" : "Spawn");
}

// Sideways placement uses the spline's forward direction even in a reversed race, so a lane number
// means the same strip of road both ways; just the heading turns round. An unknown point or a
// missing spline gives the origin with no rotation.
std::pair<Vec3, Quat> GameManager::GetLanePositionAtPoint(int lane, int point, bool traffic) const {
  if (!spline || !spline->Has(point)) return {Vec3(0), Quat{}};
  const bool backwards = traffic ? GameInstance::gameSettings.TrafficDirection() : GameInstance::gameSettings.reverse;
  const SplinePoint& at = spline->Point(point);
  const auto& ahead = backwards ? at.previous : at.next;
  Vec3 heading = spline->Direction(point, backwards);
  // The car faces the midpoint between this waypoint and the next one in its direction of travel,
  // flattened so that a slope does not pitch it. If that flat offset is a millimetre or less it
  // cannot be normalised reliably, and the spline's own direction stands.
  if (!ahead.empty() && spline->Has(ahead.front())) {
    const Vec3 halfway = glm::mix(at.position, spline->Point(ahead.front()).position, 0.5f) - at.position;
    if (glm::length(Vec3(halfway.x, 0, halfway.z)) > 1e-3f) heading = glm::normalize(Vec3(halfway.x, 0, halfway.z));
  }
  const Vec3 along = spline->Direction(point);
  const Vec3 right{along.z, 0, -along.x};
  // Lane 0 starts at the waypoint line and extends to the right. With lanes 5 m wide its middle
  // lies 2.5 m to the right, lane 1 at 7.5 m, and lane -1 at 2.5 m to the left.
  const Vec3 lanePoint = at.position + right * (laneSize * static_cast<float>(lane) + laneSize * 0.5f);
  const Quat facing = LookRotation(heading);
  // The ray starts 5 m above the lane to find the road below it. The tilt multiplies from the
  // left, so the car is first turned to its heading and then leaned onto the slope. With no ground
  // hit, the bare lane point is returned, without the 2 m lift.
  if (const auto ground = Physics::Raycast(lanePoint + Vec3(0, 5, 0), -Axis::Up, Infinity, MaskOf(9))) {
    const Quat tilt = FromToRotation(Axis::Up, ground->normal);
    return {ground->point + Vec3(0, 2, 0), tilt * facing};
  }
  return {lanePoint, facing};
}

Ref<Node> GameManager::OW_spawnPoint() const {
  const bool king = GameInstance::Instance && GameInstance::Instance->gameType == GameType::MODS;
  const auto& points = king ? KingSpawnPoints : OW_SpawnPoints;
  // A King's start is the one of the number the room's master gave out.
  if (king && Rooms::InRoom()) {
    playerIndex = Rooms::LocalPlayer().properties["i"].As<int>().value_or(Rooms::LocalPlayer().number);
  }
  // Every member of a room has the same shared generator, so a draw from it would put each newcomer on the car of
  // the first; the number the room gives each player keeps them apart.
  const auto index = king              ? KingSpawnPoint(playerIndex, points.size())
                     : Rooms::InRoom() ? KingSpawnPoint(Rooms::LocalPlayer().number - 1, points.size())
                                       : PickSpawnPoint(points.size(), GameInstance::Rng());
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
  // A lane race's scene carries its own cars; in a room it still takes the others' messages again, such as their
  // readiness and the master's start.
  if (spline) {
    StartRoutine(ResumeRooms());
    return;
  }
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
  // The car comes before the police and before ResumeRooms, whose messages may need it.
  LocalPlayer = CreateOwnCar(carName, *spawn);
  if (!LocalPlayer || (GameInstance::Instance && GameInstance::Instance->isInStore)) return;
  const bool openWorld = !GameInstance::Instance || GameInstance::Instance->gameType == GameType::OPEN_WORLD;
  if (openWorld && Scene::Name() != "TestDrive") {
    // The loop index is passed on as the car's own, so an empty slot is skipped without
    // renumbering the spawn points after it.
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
  // The saved record, with the player's changes, applies just to the car it names and not in the
  // store, where the default car is shown instead.
  const bool own = GameInstance::carSaveData && GameInstance::carSaveData->name == carName &&
                   !(GameInstance::Instance && GameInstance::Instance->isInStore);
  const std::string record = own ? GameInstance::carSaveData->ToJson() : CarSaveData::GetDefaultCar(carName).ToJson();
  Ref<Node> made;
  if (Rooms::InRoom()) {
    // Every other player gets a copy, painted from the record that goes with it, and a copy of the player's drone.
    const std::optional<DroneSaveData> drone =
        GameInstance::playerStats ? GameInstance::playerStats->GetSelectedDrone() : std::nullopt;
    // And the driver who walks beside it, dressed as chosen.
    const std::optional<DriverSaveData> driver =
        GameInstance::playerStats ? GameInstance::playerStats->GetSelectedDriver() : std::nullopt;
    // These values are read by position, so a missing drone or driver is sent as empty strings to
    // keep the six places fixed. The car's own scoring and chase parts are added below, on this
    // player's instance.
    made = NetworkView::Create(NetworkedCar::RoomTemplate + carName, position, rotation,
                               {record, Rooms::LocalPlayer().nickname, playerIndex, drone ? drone->name : "",
                                drone ? drone->ToJson() : "", driver ? driver->ToJson() : ""});
    if (made) {
      made->Add<CarScoring>();
      made->Add<PoliceChase>();
    }
  }
  // Reached outside a room, and also when creating the networked car failed, so the player still
  // gets a local car to drive.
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
  if (auto controller = made->FindInChildren<VKT_CarControllerV3>()) {
    controller->_wheelTypeChoise = VKT_CarControllerV3::WheelType::RWD;
    controller->canControl = true;
    // The HUD's drive-mode button carries the L key here, and cycles through two wheels as well.
    controller->listensToDriveDriftKey = false;
    controller->EnsureEngineRunning();
  }
  // Last, because the dashboard looks up the controller and starts its event for the car at once,
  // and both should find it fully set up.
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
  // The controller is marked as AI driven while the car is being created, so the flag is set
  // before SetupCar runs below.
  Ref<Node> made = car.Create(nullptr, [&](Node& root) {
    root.SetPose(position, rotation);
    if (const Ref<VKT_CarControllerV3> controller = root.Find<VKT_CarControllerV3>()) controller->AIController = true;
    root.Add<NetworkedCar>();
  });
  made->name = name;
  if (const Ref<CarBuilder> builder = made->Find<CarBuilder>()) {
    builder->SetupCar(CarSaveData::GetDefaultCar(name).ToJson(), index, true, false, GameType::OPEN_WORLD, false);
  }
  PoliceCars.push_back(made);
  return made;
}

Routine GameManager::ResumeRooms() {
  co_await Seconds(2.5f);
  Rooms::SetPaused(false);
}

void GameManager::ResetPlayer() {
  // Each reset asks for a point afresh: outside a room it may be a different one, while in a room
  // the player's number leads back to the same one.
  if (const Ref<Node> spawn = OW_spawnPoint()) PlaceLocalPlayer(*spawn);
}

// The pose is read out here and passed by value, so the routine does not depend on the node after
// this call returns.
void GameManager::PlaceLocalPlayer(const Node& at) { StartRoutine(PlaceRoutine(at.Position(), at.Rotation())); }

Routine GameManager::PlaceRoutine(Vec3 position, Quat rotation) {
  if (!LocalPlayer) co_return;
  Ref<Rigidbody> body = LocalPlayer->FindInChildren<Rigidbody>();
  if (!body) co_return;
  // Speeds are cleared while the body is still dynamic, then it is held kinematic for 0.1 s so
  // that physics cannot throw it about right after the jump. The car may be destroyed during that
  // wait, hence the second test of the body.
  body->velocity = {};
  body->angularVelocity = {};
  LocalPlayer->SetPose(position, rotation);
  body->isKinematic = true;
  co_await Seconds(0.1f);
  if (body) body->isKinematic = false;
}

}  // namespace tavix
