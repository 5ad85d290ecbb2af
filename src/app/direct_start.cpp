#include "app/direct_start.h"

#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "platform/preferences.h"

namespace tavix::app {
void PrepareDirectStart() {
  // Stored, because the game's own copy of the settings is read again from the store when it wakes.
  if (!Preferences::Has(PlayerSettings::Key)) {
    GameInstance::playerSettings = {};
    GameInstance::playerSettings.language = PlayerSettings::Language::English;
    PlayerSettings::SetSettings(GameInstance::playerSettings);
  }

  // The record that the splash screen would have loaded, so that a play can be banked.
  if (!GameInstance::playerStats) GameInstance::playerStats = PlayerStats::GetStats();
  if (GameInstance::carSaveData) return;
  const auto& cars = Catalogue::All();
  const auto free = std::ranges::find(cars, 0.f, &CatalogueCar::price);
  if (free == cars.end()) return;
  GameInstance::carSaveData = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(free->name));
}

}  // namespace tavix::app
