/*
 * Settles the match's weather and, unless it is clear, makes the rain, relights the scene and wets
 * the listed materials once at start. The box collider found inside the rain becomes the emitter
 * that SwitchParent moves from one parent to the next; without it SwitchParent does nothing. In a
 * room, ChosenWeather also writes the room's choice into the shared game settings, so later
 * readers of those settings see it.
 */
#include "game/world/start_weather.h"

#include "game/shell/game_instance.h"
#include "platform/collider.h"
#include "platform/light.h"
#include "platform/rooms.h"
#include "platform/scene.h"

namespace tavix {

GameWeather StartWeather::ChosenWeather() {
  GameSettings& settings = GameInstance::gameSettings;
  if (Rooms::InRoom()) {
    // When "w" yields no valid index, the settings' own value stands.
    settings.gameWeather = Rooms::Room()
                               .properties["w"]
                               .AsIndex<GameWeather>(static_cast<int>(GameWeather::COUNT))
                               .value_or(settings.gameWeather);
  }
  return settings.gameWeather;
}

void Wet(Material& material) {
  // Changes the material in place, so wetting it twice darkens it twice: 0.62 x 0.62 is about
  // 0.38.
  material.color = material.color.Scaled(0.62f).WithAlpha(material.color.a);
  material.shading = Material::Shading::Glossy;
  material.gloss = 0.9f;
  material.metallic = 0.05f;
}

void StartWeather::OnStart() {
  if (Scene::Name() == "TestDrive") {
    Destroy();
    return;
  }
  if (ChosenWeather() == GameWeather::Clear || !weather) return;

  instance = weather.CreateAt({}, {});
  if (!instance) return;
  if (const Ref<BoxCollider> box = instance->FindInChildren<BoxCollider>(Search::All)) emitter = box->node;
  Environment& environment = Environment::Current();
  const bool day = GameInstance::gameSettings.gameTime == GameTime::Day;
  // Sky, sun and ambient light change together or not at all, and `rainSunTransform` is needed for
  // this at night too.
  if (environment.sun && rainSunTransform) {
    environment.sky = day ? rainSkybox : rainSkyboxNight;
    const Ref<Node>& direction = day ? rainSunTransform : rainMoonTransform;
    if (direction) environment.sun->node.SetRotation(direction->Rotation());
    const Lighting& light = day ? rainLight : rainLightNight;
    environment.sun->color = light.sunColor;
    environment.sun->intensity = light.sunIntensity;
    environment.sun->shadowStrength = light.shadowStrength;
    environment.ambient = light.ambient;
  }
  for (const MaterialPtr& material : wetMaterials) Wet(*material);
  const bool dragRace = GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE;
  SwitchParent(node, dragRace, 10);
  // Stays false after each early return above, so it tells that the rain was really made.
  rainEnabled = true;
}

void StartWeather::SwitchParent(Node& parent, bool startCam, float forwardTranslate) {
  if (!emitter) return;
  const Vec3 local = emitter->LocalPosition();
  emitter->SetParent(parent, Keep::LocalPose);
  emitter->SetLocalPosition(startCam ? local + Vec3(0, 5, 0) : Axis::Forward * forwardTranslate + Vec3(0, 3, 0));
  emitter->SetLocalRotation({});
}

}  // namespace tavix
