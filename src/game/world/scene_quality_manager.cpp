/*
 * Writes the current environment's fog from the time of day, the weather and the detail level,
 * once at start and again whenever SetFogSettings is called.
 */
#include "game/world/scene_quality_manager.h"

#include "game/shell/game_instance.h"
#include "game/world/start_weather.h"
#include "platform/environment.h"
#include "platform/scene.h"

namespace tavix {

void SceneQualityManager::OnStart() {
  SetFogSettings(GameInstance::playerSettings.levelOfDetail != PlayerSettings::LevelOfDetail::Low);
}

void SceneQualityManager::SetFogSettings(bool high) {
  Fog& fog = Environment::Current().fog;
  const bool night = useDayNight && GameInstance::gameSettings.gameTime != GameTime::Day;
  fog.color = night ? nightFogColor : dayFogColor;
  fog.density = night ? nightFogDensity : dayFogDensity;
  // Must follow the day and night values, which it overwrites. Rain goes by the game time alone,
  // whatever `useDayNight` says.
  if (StartWeather::ChosenWeather() == GameWeather::Rain && Scene::Name() != "TestDrive") {
    fog.color = GameInstance::gameSettings.gameTime == GameTime::Day ? rainFogColor : rainNightFogColor;
    fog.density = rainFogDensity;
  }
  fog.enabled = high;
}

}  // namespace tavix
