/*
 * Two feeds copy the controller's revs, speed, gear change and pedal into an EngineSound each
 * frame. On waking, both call Connect, which finds the controller and empties its engine clips
 * before the loops are made. Later SilenceControllerLoops goes over the sources by name, since the
 * reverse loop takes its clip from the settings. Follow does the shared copying and tells the
 * caller whether there is a controller to read from.
 */
#include "game/vehicle/controller/engine_sound_feeds.h"

#include "game/vehicle/controller/vkt_car_controller.h"

namespace tavix {
namespace {

constexpr float SilenceAfterSeconds = 1;

}  // namespace

void EngineSoundFeed::Connect(EngineSound& synthesis) {
  // The car is the one the controller sits on, which need not be the top of the scene.
  vktV3 = node.FindInParents<VKT_CarControllerV3>();
  // Without a controller the root stands in for the car, so that Follow can still look for one
  // there later.
  car = vktV3 ? Ref<Node>(vktV3->node) : Ref<Node>(node.Root());
  if (!vktV3) return;
  synthesis.rpmLimit = vktV3->maxEngineRPM;
  // The controller makes its loops when it starts, after every part of the car has woken: they come silent.
  vktV3->engineClipOn = vktV3->engineClipOff = vktV3->engineClipIdle = noneClip;
}

void EngineSoundFeed::SilenceControllerLoops() {
  if (!car) return;
  // The names must match those the controller gives its sources when it starts; a source not found
  // is passed over, and the node returned is then null.
  const auto silence = [&](std::string_view name) {
    const Ref<Node> found = car->FindChild(fmt::format("All Audio Sources/{}", name));
    if (const Ref<AudioSource> source = found ? found->Find<AudioSource>() : nullptr) source->SetClip(noneClip);
    return found;
  };
  vktEngineOn = silence("Engine Sound On AudioSource");
  vktEngineOff = silence("Engine Sound Off AudioSource");
  vktEngineIdle = silence("Engine Sound Idle AudioSource");
  vktEngineReverse = silence("Reverse Sound AudioSource");
}

bool EngineSoundFeed::Follow(EngineSound& synthesis) {
  if (!vktV3 && car) vktV3 = car->Find<VKT_CarControllerV3>();
  if (!vktV3) return false;
  const VKT_CarControllerV3& controller = *vktV3;
  // A stopped engine is silent, however its revs run down.
  synthesis.volume = controller.engineRunning ? controller.maxEngineSoundVolume : 0;
  synthesis.rpm = controller.engineRPM;
  synthesis.speed = controller.speed;
  synthesis.shifting = controller.changingGear;
  return true;
}

void SetRPMFromCarVKT_V3::OnWake() {
  if (!res) res = Find<EngineSound>();
  if (!res) return;
  Connect(*res);
  if (vktV3) res->topSpeed = vktV3->maxspeed;
  StartRoutine(SilenceLater());
}

Routine SetRPMFromCarVKT_V3::SilenceLater() {
  // Gives the controller time to start and make its sources, which can't be found by name before
  // that.
  co_await Seconds(SilenceAfterSeconds);
  SilenceControllerLoops();
}

void SetRPMFromCarVKT_V3::OnUpdate() {
  if (!res || !Follow(*res)) return;
  EngineSound& synthesis = *res;
  // In an automatic car, _gasInput reads the brake pedal while reversing, so the first test
  // against the threshold covers driving backwards too.
  const float gas = vktV3->_gasInput(), threshold = gasPedalSensity;
  const bool shifting = synthesis.shifting, forward = vktV3->direction != -1;
  if (releaseGasPedalAtShifting == ReleaseGasPedal::True) {
    if (gas >= threshold) synthesis.gasPressed = !shifting;
    if (std::abs(gas) < threshold) synthesis.gasPressed = false;
    if (forward) {
      synthesis.reversing = false;
    } else {
      if (gas <= -threshold) synthesis.gasPressed = true;
      if (shifting) synthesis.gasPressed = false;
      // A synthesis that doesn't allow reverse keeps its flag as it was and sounds as if driving
      // forwards.
      if (synthesis.allowsReverse) synthesis.reversing = true;
    }
    return;
  }
  synthesis.gasPressed = gas >= threshold;
  if (forward) {
    synthesis.reversing = false;
  } else {
    if (synthesis.allowsReverse) synthesis.reversing = true;
    if (gas <= -threshold) synthesis.gasPressed = true;
  }
}

void Mobile_RPMFromVKT_V3::OnWake() {
  if (!res_mob) res_mob = Find<EngineSound>();
  if (res_mob) Connect(*res_mob);
}

void Mobile_RPMFromVKT_V3::OnStart() {
  // After the controller has made its loops.
  SilenceControllerLoops();
  // Read here rather than on waking, because the controller can still raise maxspeed while it
  // wakes.
  if (res_mob && vktV3) res_mob->topSpeed = vktV3->maxspeed;
}

void Mobile_RPMFromVKT_V3::OnUpdate() {
  if (!res_mob || !Follow(*res_mob)) return;
  EngineSound& synthesis = *res_mob;
  const float gas = vktV3->_gasInput();
  synthesis.gasPressed = gas >= GasThreshold || (vktV3->direction == -1 && gas <= -GasThreshold);
  if (synthesis.allowsReverse) synthesis.reversing = vktV3->direction == -1;
}

}  // namespace tavix
