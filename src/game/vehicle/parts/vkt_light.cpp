/*
 * Turns the car controller's state into lamp intensity each frame, and then into what hangs on it:
 * the indicator sound, the ground projector and the glow of the lamp glass. Both components look
 * up what they need once at start and do nothing while it is missing. The glass reads the
 * intensity of the light it shares, so it needs no knowledge of the car.
 */
#include "game/vehicle/parts/vkt_light.h"

#include <cmath>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_create_audio_source.h"

namespace tavix {

void VKT_Light::OnStart() {
  car_ = FindInParents<VKT_CarControllerV3>();
  light_ = Find<Light>();
  if (!light_) light_ = node.Add<Light>(lightType == LightType::HeadLight ? Light::Kind::Spot : Light::Kind::Point);
  if (lightType == LightType::HeadLight) node.SetLocalRotation(node.LocalRotation() * Euler(10, 0, 0));
  if (lightType == LightType::Indicator) {
    const VKT_Settings* settings = VKT_Settings::Instance();
    sound_ = VKT_CreateAudioSource::NewAudioSource(node, "Indicator Sound AudioSource", 5, 10, 1,
                                                   settings ? settings->indicatorClip : nullptr, false, false, false);
  }
}

bool VKT_Light::Blinking(const VKT_CarControllerV3& car) const {
  using Side = VKT_CarControllerV3::IndicatorsOn;
  return car.indicatorsOn == (rightSide ? Side::Right : Side::Left) || car.indicatorsOn == Side::All;
}

float VKT_Light::Intensity(const VKT_CarControllerV3& car) const {
  switch (lightType) {
    case LightType::HeadLight:
      if (car.highBeamHeadLightsOn) return 1;
      return car.lowBeamHeadLightsOn ? 0.6f : 0;
    case LightType::BrakeLight:
      // With the low beams on, the brake lamp doubles as a tail light: a brake input of 0.1 still
      // gives 0.3, while 0.8 gives 0.8.
      return std::max(car._brakeInput(), car.lowBeamHeadLightsOn ? 0.3f : 0.f);
    case LightType::ReverseLight:
      return car.direction == -1 ? 1 : 0;
    case LightType::Indicator:
      // Lit for the first half of each second of the timer: 1.3 leaves 0.3 and lights, 1.7 leaves
      // 0.7 and stays dark.
      return Blinking(car) && std::fmod(car.indicatorTimer, 1.f) < 0.5f ? 1 : 0;
  }
  return 0;
}

void VKT_Light::OnUpdate() {
  if (!car_ || !light_) return;
  const VKT_CarControllerV3& car = *car_;
  light_->intensity = Intensity(car);
  if (lightType == LightType::HeadLight) {
    light_->range = car.highBeamHeadLightsOn ? 200 : 50;
    light_->spotAngle = car.highBeamHeadLightsOn ? 45 : 90;
  }
  if (lightType == LightType::Indicator && sound_) {
    // The relay clicks as the lamp lights and again as it goes out half a second later.
    const bool lit = light_->intensity > 0;
    // Compared with the last frame's state, so the sound starts once per blink and not on each lit
    // frame.
    if (lit && !lit_) sound_->Play();
    if (!Blinking(car)) sound_->Stop();
    lit_ = lit;
  }
  if (lightProjector) {
    lightProjector->SetActive(light_->intensity > 0);
    lightProjector->SetPose(node.Position(), node.Rotation());
  }
}

void VKT_LightEmission::OnStart() {
  if (!lightRenderer) lightRenderer = Find<MeshRenderer>();
  if (!sharedLight) sharedLight = FindInParents<Light>();
}

void VKT_LightEmission::OnUpdate() {
  if (!lightRenderer || !sharedLight) return;
  const bool shining = sharedLight->IsEnabled() && sharedLight->intensity > 0;
  const Color base = noTexture ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
  const MaterialPtr material = lightRenderer->OwnMaterial(materialIndex);
  material->emission = shining ? base.Scaled(sharedLight->intensity) : Colors::Black;
}

}  // namespace tavix
