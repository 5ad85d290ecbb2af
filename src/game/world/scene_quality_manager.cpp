#include "game/world/scene_quality_manager.h"

#include "game/shell/game_instance.h"
#include "platform/environment.h"

namespace tavix {

void SceneQualityManager::OnStart() {
  SetFogSettings(GameInstance::playerSettings.levelOfDetail != PlayerSettings::LevelOfDetail::Low);
}

void SceneQualityManager::SetFogSettings(bool high) {
  Fog& fog = Environment::Current().fog;
  const bool night = useDayNight && GameInstance::gameSettings.gameTime != GameTime::Day;
  fog.color = night ? nightFogColor : dayFogColor;
  fog.density = night ? nightFogDensity : dayFogDensity;
  fog.enabled = high;
}

}  // namespace tavix
