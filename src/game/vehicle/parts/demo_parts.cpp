/*
 * Puts the car picked in the panel in place of the last one, and sets a drop-down from the shared
 * settings when it starts. The two selections are only clamped and stored; the next spawn reads
 * them, loads the template, writes the preset into the shared settings and then swaps the cars.
 */
#include "game/vehicle/parts/demo_parts.h"

#include <algorithm>

#include "game/vehicle/controller/vkt_settings.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/dropdown.h"

namespace tavix {
namespace {

constexpr int BehaviorCount = static_cast<int>(VKT_Settings::BehaviorType::Custom) + 1;

}  // namespace

void VKT_Demo::SelectVehicle(int index) {
  // An empty list gives index 0, since the upper bound never falls below 0.
  selectedVehicleIndex = std::clamp(index, 0, std::max(0, static_cast<int>(selectableVehicles.size()) - 1));
}

void VKT_Demo::SelectBehavior(int index) { selectedBehaviorIndex = std::clamp(index, 0, BehaviorCount - 1); }

Ref<Node> VKT_Demo::Spawn() {
  if (selectableVehicles.empty()) return nullptr;
  const std::string& path =
      selectableVehicles[std::clamp<std::size_t>(selectedVehicleIndex, 0, selectableVehicles.size() - 1)];
  Template car = Resources::LoadTemplate(path);
  if (!car) {
    Log::Warning("The demo has no car at {}", path);
    return nullptr;
  }
  // Written only once the template has loaded, so a bad path leaves both the preset and the last
  // car as they were.
  if (VKT_Settings* settings = VKT_Settings::Instance()) {
    settings->behaviorType = static_cast<VKT_Settings::BehaviorType>(selectedBehaviorIndex);
  }
  Vec3 position = node.Position();
  Quat rotation = node.Rotation();
  if (spawnPoint) {
    position = spawnPoint->Position();
    rotation = spawnPoint->Rotation();
  } else if (spawned_) {
    // Half a metre up and with yaw alone, so a car that lay on its roof comes back upright.
    position = spawned_->Position() + Vec3(0, 0.5f, 0);
    rotation = Euler(0, spawned_->EulerAngles().y, 0);
  }
  // Comes after the old car's pose has been read.
  if (spawned_) spawned_->Destroy();
  spawned_ = car.CreateAt(position, rotation);
  return spawned_;
}

void VKT_Demo::RestartScene() { Scene::Load(Scene::Name()); }

void VKT_Demo::Quit() { Application::Quit(); }

int VKT_Useless::ControllerIndex() {
  const VKT_Settings* settings = VKT_Settings::Instance();
  if (!settings) return 0;
  if (settings->useAccelerometerForSteering) return 1;
  if (settings->useSteeringWheelForSteering) return 2;
  return 0;
}

void VKT_Useless::OnStart() {
  if (!dropdown) dropdown = Find<Dropdown>();
  if (!dropdown) return;
  if (useless == Useless::Controller) {
    dropdown->SetIndex(ControllerIndex());
  } else if (const VKT_Settings* settings = VKT_Settings::Instance()) {
    dropdown->SetIndex(static_cast<int>(settings->behaviorType));
  }
}

}  // namespace tavix
