/*
 * Decides each frame whether a tail pipe burns, and drives its flame, flare and pop from the state
 * of the car above it. OnWake finds or makes the parts, and a routine started by OnStart settles
 * whether the flare may light up. OnUpdate then puts everything out through Quench, or lights the
 * flame when FlameDue says so. The two share flameTime, which limits the rev flames to about half
 * a second until the driver is back on the gas below the limiter.
 */
#include "game/vehicle/exhaust/vkt_exhaust.h"

#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/lane/dr_car.h"
#include "game/shell/game_instance.h"
#include "game/shell/in_main_menu.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_create_audio_source.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace tavix {

void VKT_Exhaust::OnWake() {
  carController_ = node.FindInParents<VKT_CarControllerV3>();
  smoke_ = Find<ParticleSystem>();
  if (smoke_) smoke_->emitting = false;  // the pipe shows flame, not smoke
  if (!flame) {
    ParticleSettings fire = ParticleSettings::Flame();
    fire.emitting = false;
    flame = node.AddChild("Flame").Add<ParticleSystem>(fire);
  }
  // Read once and kept. At low detail the pipe has no flare, and OnUpdate stops before it can
  // light the flame.
  low_ = GameInstance::playerSettings.levelOfDetail == PlayerSettings::LevelOfDetail::Low;
  flameFlare_ = Find<Flare>();
  if (flameFlare_ && low_) {
    flameFlare_->Destroy();
    flameFlare_ = nullptr;
  } else if (!flameFlare_ && !low_) {
    Node& flares = node.AddChild("Flares", {0, 0, 0.2f});
    flameFlare_ = flares.Add<Flare>();
    if (const auto look = Resources::Load<Flare::Look>(FlareLook)) flameFlare_->Wear(*look);
    flameFlare_->brightness = 0;
    flameFlare_->fadeSpeed = 10;
  }
  const VKT_Settings* settings = VKT_Settings::Instance();
  const Clip pop = settings && !settings->exhaustFlameClips.empty() ? settings->exhaustFlameClips.front() : nullptr;
  flameSource_ =
      VKT_CreateAudioSource::NewAudioSource(node, "Exhaust Flame AudioSource", 10, 50, 10, pop, false, false, false);
}

void VKT_Exhaust::OnStart() {
  // The showroom's car is nobody's to flare; elsewhere it is the car's owner's.
  if (!InMainMenu() && carController_) StartRoutine(Ownership());
}

Routine VKT_Exhaust::Ownership() {
  const bool dragRace = GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE;
  if (dragRace) {
    // A lane-race car flares its own nitro; a drag racer never does.
    const auto lane = [this] { return carController_ && carController_->node.Find<DR_Car>(); };
    // The wait is for components that may join the car after this pipe has started. A lost car
    // ends it too; lane() then yields null and isMine becomes false.
    co_await Until([this, lane] { return !carController_ || lane() || carController_->node.Find<Networked_DRCar>(); });
    isMine = static_cast<bool>(lane());
    co_return;
  }
  co_await Until([this] { return !carController_ || static_cast<bool>(carController_->node.Find<NetworkedCar>()); });
  // The wait also ends when the car is gone, so this test must come before the car is read.
  if (!carController_) co_return;
  const Ref<NetworkedCar> car = carController_->node.Find<NetworkedCar>();
  isMine = car->isMine || (GameInstance::Instance && GameInstance::Instance->Offline);
}

// Reads the car without a null test, so the caller must have made one. With a top of 7000 rpm the
// limiter flame is due from 6300 to 7000, and the overrun flame from 3500 to 4000 with the gas at
// 0.25 or less. The turbo flame needs a boost from 25 to below 30 times the sound's volume: at
// volume 0.9 that is below 27, and at 0.8 the range is empty. Turbo and nitro flames ignore
// flameTime.
bool VKT_Exhaust::FlameDue() const {
  const VKT_CarControllerV3& car = *carController_;
  const float rpm = car.engineRPM, top = car.maxEngineRPM, gas = car._gasInput();
  if (car.turboSound && car.turboBoost >= 25 && car.turboBoost < 30 * car.turboSound->volume) return true;
  if (car.useExhaustFlame && flameTime <= 0.5f) {
    if (rpm >= top * 0.9f && rpm <= top) return true;
    if (rpm >= top * 0.5f && rpm <= top * 0.5f + 500 && gas <= 0.25f) return true;
  }
  return car._boostInput() >= 1.75f;
}

void VKT_Exhaust::Quench() {
  if (flame) flame->emitting = false;
  if (flameFlare_ && useLight) flameFlare_->brightness = 0;
  if (flameSource_) flameSource_->Stop();
}

void VKT_Exhaust::OnUpdate() {
  if (!carController_) return;
  const VKT_CarControllerV3& car = *carController_;
  if (!car.engineRunning) return Quench();
  // This rearms the rev flames. Without it, flameTime would stay above 0.5 after the first long
  // flame and they would not come back.
  if (car.engineRPM < car.maxEngineRPM * 0.9f && (car.inBurnOutMode || car._gasInput() >= 0.25f)) flameTime = 0;
  if (low_) return;
  if (!FlameDue()) return Quench();
  flameTime += Time::Delta();
  if (flame) flame->emitting = true;
  const float boost = car._boostInput();
  if (boost >= 1.75f && flame) {
    if (isMine && flameFlare_) {
      // A new random factor each frame makes the flare flicker, between 0.1 and 0.3 at pitch 1.
      flameFlare_->brightness = (flameSource_ ? flameSource_->pitch : 1) * Random().Range(0.1f, 0.3f);
    }
    // Every car's flare takes the boost colour; only the own car's lights up.
    if (flameFlare_) flameFlare_->color = boostFlameColor;
    flame->startColor = boostFlameColor;
  } else {
    if (flameFlare_) flameFlare_->brightness = 0;
    if (flame) flame->startColor = flameColor;
  }
  if (flameSource_ && !flameSource_->IsPlaying() && boost < 1.4f) {
    const auto& clips = VKT_Settings::Instance()->exhaustFlameClips;
    if (!clips.empty()) flameSource_->PlayOneShot(clips[Random().Range(0, static_cast<int>(clips.size()))]);
  }
  // The blow-off sound belongs to the car, so the playing test keeps a second pipe from starting
  // it again.
  if (car.blowSound && !car.blowSound->IsPlaying() && car.blowSound->GetClip()) car.blowSound->Play();
}

}  // namespace tavix
