/*
 * Puts a scene into its day or night look and, in the garage, swaps the normal look for the decal
 * studio's. On waking, the chosen time goes to Apply, which sets ambient light, sky, objects, sun
 * and materials together. SetGarage and SetDecalStudio go through ApplyGarage instead, which
 * leaves the materials and the recorded look alone. Both paths change the current Environment and
 * the same object lists, so the last call decides what shows.
 */
#include "game/world/change_time.h"

#include "game/shell/game_instance.h"
#include "platform/light.h"
#include "platform/log.h"
#include "platform/rooms.h"
#include "platform/scene.h"

namespace tavix {

// One colour left at Colors::Clear is enough to make the gradient unset, and Apply then keeps the
// ambient light as it is.
bool AmbientGradient::IsSet() const {
  return skyColor != Colors::Clear && equatorColor != Colors::Clear && groundColor != Colors::Clear;
}

void Materials::ChangeDayNight(bool isDay) const {
  if (!material) return;
  // A name counts only under its own type: "gloss" declared as Int ends in the warning, and the
  // remaining options are still applied.
  for (const MaterialOptions& option : materialOptions) {
    const std::string& name = option.propertyName;
    switch (option.type) {
      case MaterialOptions::Type::Int: {
        const int value = isDay ? option.intDayValue : option.intNightValue;
        if (name == "order")
          material->order = value;
        else if (name == "decalLayer")
          material->decalLayer = value;
        else
          Log::Warning("A material has no whole-number property \"{}\"", name);
        break;
      }
      case MaterialOptions::Type::Float: {
        const float value = isDay ? option.floatDayValue : option.floatNightValue;
        if (name == "gloss")
          material->gloss = value;
        else if (name == "metallic")
          material->metallic = value;
        else if (name == "emissionStrength")
          material->emissionStrength = value;
        else
          Log::Warning("A material has no number property \"{}\"", name);
        break;
      }
      case MaterialOptions::Type::Color: {
        const Color value = isDay ? option.colorDayValue : option.colorNightValue;
        if (name == "color")
          material->color = value;
        else if (name == "emission")
          material->emission = value;
        else if (name == "emissionTint")
          material->emissionTint = value;
        else
          Log::Warning("A material has no colour property \"{}\"", name);
        break;
      }
    }
  }
}

GameTime ChangeTime::ChosenTime() {
  GameSettings& settings = GameInstance::gameSettings;
  if (Rooms::InRoom()) {
    // The room's choice is written back into the shared settings, so code that reads
    // gameSettings.gameTime directly agrees with it. When AsIndex yields no value, the setting
    // stays.
    settings.gameTime =
        Rooms::Room().properties["gt"].AsIndex<GameTime>(static_cast<int>(GameTime::COUNT)).value_or(settings.gameTime);
  }
  return settings.gameTime;
}

void ChangeTime::OnWake() {
  if (Scene::Name() == "MainMenu") return;
  Apply(ChosenTime() == GameTime::Day);
}

void ChangeTime::Apply(bool isDay) {
  Environment& environment = Environment::Current();
  const AmbientGradient& gradient = isDay ? dayGradient : nightGradient;
  if (gradient.IsSet()) environment.ambient = {gradient.skyColor, gradient.equatorColor, gradient.groundColor};
  environment.sky = isDay ? DaySky : NightSky;

  const auto show = [&](const std::vector<Ref<Node>>& nodes, bool shown) {
    for (const Ref<Node>& node : nodes) {
      if (!node) continue;
      node->SetActive(shown);
      // Among the shown nodes, the last one carrying a light becomes the sun; with none, the
      // previous sun stays.
      if (const Ref<Light> light = node->Find<Light>(); shown && light) environment.sun = light;
    }
  };
  // Hiding comes first so that a node listed for both looks ends up active.
  show(isDay ? NightObj : DayObj, false);
  show(isDay ? DayObj : NightObj, true);

  for (const MaterialPtr& material : EmmisiveMats) material->emissionTint = isDay ? Colors::Black : Colors::White;
  for (const MaterialPtr& material : OverlayMats) material->emissionStrength = isDay ? 0 : 1.5f;
  for (const MaterialPtr& material : TrafficCarLights) material->emissionStrength = isDay ? 0 : 3;
  day = isDay;
  // Runs after the three lists above, so an option for a material that is also in one of them has
  // the last word.
  for (const Materials& entry : materialOptions) entry.ChangeDayNight(day);
}

void ChangeTime::SetGarage() { ApplyGarage(false); }

void ChangeTime::SetDecalStudio() { ApplyGarage(true); }

void ChangeTime::ApplyGarage(bool studio) {
  Environment& environment = Environment::Current();
  environment.sky = studio ? NightSky : DaySky;
  environment.skyVisible = !studio && garageSkyVisible;
  if (garageMesh) garageMesh->SetActive(!studio);
  for (const Ref<Node>& shown : DayObj) {
    if (shown) shown->SetActive(!studio);
  }
  for (const Ref<Node>& shown : NightObj) {
    if (shown) shown->SetActive(studio);
  }
}

}  // namespace tavix
