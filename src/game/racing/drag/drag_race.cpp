/*
 * Fills the drag strip's start slots and ranks the cars. OnStart takes one of two ways:
 * SpawnOffline makes the player's car and its computer rivals from local templates, while
 * SpawnInRoom creates networked cars and leaves the bots to the master. The cars enter dr_Cars
 * themselves, in Networked_DRCar::OnStart, and SortPlaces then orders that list every frame by the
 * distance each car reports. What is set on a car or sent with it at creation decides its slot and
 * its driver, so it must match what Networked_DRCar reads.
 */
#include "game/racing/drag/drag_race.h"

#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/online/online_manager.h"
#include "game/racing/dr_bot_info.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/bot_save_data.h"
#include "game/shell/records/car_save_data.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "platform/network_view.h"
#include "platform/random.h"
#include "platform/records.h"
#include "platform/resources.h"
#include "platform/rooms.h"

namespace tavix {
namespace {

// Put before a catalogue name to get the template's path, so a car's template must bear its
// catalogue name.
constexpr const char* Folder = "DragCars/";

// Gives the first class that holds the name, and class 0 for a name that is nowhere in the
// catalogue.
int CategoryOf(std::string_view name) {
  for (int category = 0; category < Catalogue::CategoryCount; ++category) {
    for (const CatalogueCar& car : Catalogue::Category(category)) {
      if (car.name == name) return category;
    }
  }
  return 0;
}

}  // namespace

// The upper bound is not drawn itself: with six classes the pick is from 0 to 3. An empty class
// falls back on the catalogue's first car.
std::string DragRace::RandomCarName() {
  const auto& cars = Catalogue::Category(Random().Range(0, Catalogue::CategoryCount - 2));
  return cars.empty() ? Catalogue::All().front().name : Random().Pick(cars).name;
}

void DragRace::OnWake() {
  if (!Instance) Instance = this;
  Rooms::Events().masterSwitched.Subscribe(this, [this](const RoomPlayer&) {
    // The old master's waits went with it: the new one waits for the players' ready flags instead.
    for (const Ref<Networked_DRCar>& car : dr_Cars) {
      if (car) car->TakeOverReadyWait();
    }
  });
}

void DragRace::OnDestroy() {
  // Only the holder clears the pointer, so a second instance going away leaves the first in place.
  if (Instance.Get() == this) Instance = nullptr;
}

Ref<Node> DragRace::SpawnOf(int slot) const {
  if (OW_SpawnPoints.empty()) return nullptr;
  const int count = static_cast<int>(OW_SpawnPoints.size());
  // The remainder of a negative slot is negative, so count is added and the remainder taken again.
  // With four points, slot 5 gives 1 and slot -1 gives (-1 + 4) % 4 = 3.
  return OW_SpawnPoints[static_cast<std::size_t>(((slot % count) + count) % count)];
}

void DragRace::OnStart() {
  if (VKT_Settings* settings = VKT_Settings::Instance()) settings->behaviorType = VKT_Settings::BehaviorType::Custom;
  if (Rooms::InRoom()) {
    SpawnInRoom();
    // The shared load held back the room's messages; they flow again once the cars stand.
    Delay(2.5f, [] { Rooms::SetPaused(false); });
  } else {
    SpawnOffline();
  }
}

void DragRace::SpawnOffline() {
  // A saved car that the catalogue doesn't know is passed over for the fallback, as its name would
  // lead to no known template.
  const std::string own = GameInstance::carSaveData && Catalogue::Find(GameInstance::carSaveData->name)
                              ? GameInstance::carSaveData->name
                              : fallbackCar;
  // Rivals are drawn from the class of the player's own car, so the field is evenly matched.
  const auto& rivals = Catalogue::Category(CategoryOf(own));
  const int count = static_cast<int>(OW_SpawnPoints.size());
  const int lane = count > 0 ? Random().Range(0, count) : 0;
  const auto difficulty =
      GameInstance::Instance ? GameInstance::Instance->gameDifficulty : GameInstance::GameDifficulty::Easy;
  int easyCount = 0;
  for (int s = 0; s < count; ++s) {
    const bool ai = s != lane;
    const std::string name = ai && !rivals.empty() ? Random().Pick(rivals).name : own;
    bool easy = false;
    if (ai) {
      // Easy makes all the computer cars easy, Medium the first two, and other levels none. The
      // counter moves only on Medium: with the player in lane 1, slots 0 and 2 are easy and slot 3
      // is not.
      easy = difficulty == GameInstance::GameDifficulty::Easy ||
             (difficulty == GameInstance::GameDifficulty::Medium && easyCount++ < 2);
    }
    const Template recipe = Resources::LoadTemplate(Folder + name);
    // A name without a template leaves its lane empty and the others are still filled.
    if (!recipe) continue;
    const Ref<Node> point = OW_SpawnPoints[static_cast<std::size_t>(s)];
    const Ref<Node> made = recipe.Create(nullptr, [&](Node& car) {
      car.name = ai ? "Computer" + std::to_string(s) : "You";
      car.SetPosition(point->Position());
      car.SetRotation(point->Rotation());
      // Set inside the creation callback because Networked_DRCar::OnStart reads the slot and IsAI
      // to choose the car's role.
      if (const Ref<Networked_DRCar> drag = car.Find<Networked_DRCar>()) {
        drag->SetCarIndex(s);
        drag->IsAI = ai;
        drag->EasyAI = easy;
      }
    });
    // The player races in the car as the garage left it; each computer car gets looks of its own.
    if (const Ref<CarBuilder> builder = made ? made->Find<CarBuilder>() : nullptr) {
      const std::string record =
          !ai && GameInstance::carSaveData && GameInstance::carSaveData->name == name
              ? ToJson(*GameInstance::carSaveData)
              : ToJson(ai ? GenerateBotSaveData::GetRandomSaveData(name) : CarSaveData::GetDefaultCar(name));
      builder->SetupCar(record, s, ai, false, GameType::DRAG_RACE, easy);
    }
    if (made) OnlineManager::LogEvent("Selected_Car", "CarName", name);
  }
}

void DragRace::SpawnInRoom() {
  const std::string own = GameInstance::carSaveData && Catalogue::Find(GameInstance::carSaveData->name)
                              ? GameInstance::carSaveData->name
                              : fallbackCar;
  // The player's number picks the start point and travels with the car; without the property it is
  // 1.
  const int number = Rooms::LocalPlayer().properties["i"].As<int>().value_or(1);
  if (const Ref<Node> point = SpawnOf(number)) {
    // The record, the driver's name and number: every copy shows the car in its owner's paint.
    const std::string record = GameInstance::carSaveData && GameInstance::carSaveData->name == own
                                   ? ToJson(*GameInstance::carSaveData)
                                   : ToJson(CarSaveData::GetDefaultCar(own));
    NetworkView::Create(Folder + own, point->Position(), point->Rotation(),
                        {record, Rooms::LocalPlayer().nickname, number});
  }
  // The master alone makes the bots, otherwise each client would add its own set.
  if (!Rooms::IsMaster()) return;
  const auto bots = DRBotInfo::FromProperty(Rooms::Room().properties["bots"].As<std::string>().value_or(""));
  if (!bots) return;
  for (int i = 0; i < static_cast<int>(bots->size()); ++i) {
    const DRBotInfo& bot = (*bots)[static_cast<std::size_t>(i)];
    const Ref<Node> point = SpawnOf(bot.index);
    if (!point) continue;
    const bool easy = Random().Range(0, 3) == 1;  // One bot in three.
    // The order is a contract with Networked_DRCar::OnWake, which reads the slot at index 2 and
    // the easy flag at index 4.
    NetworkView::CreateForRoom(Folder + bot.CarName, point->Position(), point->Rotation(),
                               {bot.CarSaveData, bot.Name, bot.index, i, easy});
  }
}

void DragRace::OnLateUpdate() { SortPlaces(); }

void DragRace::SortPlaces() {
  // An empty entry counts as farthest away, so it sinks to the end and takes no place from a real
  // car. Finished cars report distances of zero or less and stay ahead of those still running.
  std::ranges::stable_sort(dr_Cars, {}, [](const Ref<Networked_DRCar>& car) {
    return car ? car->DistanceRemained : std::numeric_limits<float>::max();
  });
  for (std::size_t i = 0; i < dr_Cars.size(); ++i) {
    if (dr_Cars[i] && dr_Cars[i]->racePlace) dr_Cars[i]->racePlace->SetPlace(static_cast<int>(i) + 1);
  }
}

}  // namespace tavix
