#include "app/direct_start.h"

#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/garage/garage_tutorial.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "platform/preferences.h"

namespace tavix::app {
namespace {

void TakeTheFirstFreeCar(PlayerStats& stats) {
  const auto& cars = Catalogue::All();
  const auto free = std::ranges::find(cars, 0.f, &CatalogueCar::price);
  if (free == cars.end() || !stats.purchasedCars.empty()) return;
  auto car = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(free->name));
  car->name = free->name;
  stats.purchasedCars.push_back(std::move(car));
  stats.selectedCarIndex = 0;
  stats.garageCapacity = std::max(stats.garageCapacity, GarageTutorial::TutorialSlots);
  stats.AddFlag(GarageTutorial::SeenFlag);
}

}  // namespace

void PrepareDirectStart() {
  // Stored, because the game's own copy of the settings is read again from the store when it wakes.
  // A later run reads them here: no game object that would read them wakes before the scene's texts are written.
  if (!Preferences::Has(PlayerSettings::Key)) {
    GameInstance::playerSettings = {};
    GameInstance::playerSettings.language = PlayerSettings::Language::English;
    PlayerSettings::SetSettings(GameInstance::playerSettings);
  } else {
    GameInstance::playerSettings = PlayerSettings::GetSettings();
  }

  // The record that the splash screen would have loaded, so that a play can be banked. A first run has been through
  // the garage's walk to the first free car, which is stored with the record's next save.
  if (!GameInstance::playerStats) {
    const bool firstRun = !Preferences::Has(PlayerStats::PLAYER_STATS_KEY);
    GameInstance::playerStats = PlayerStats::GetStats();
    if (firstRun) TakeTheFirstFreeCar(*GameInstance::playerStats);
  }
  if (GameInstance::carSaveData) return;
  const auto& cars = Catalogue::All();
  const auto free = std::ranges::find(cars, 0.f, &CatalogueCar::price);
  if (free == cars.end()) return;
  GameInstance::carSaveData = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(free->name));
}

}  // namespace tavix::app
