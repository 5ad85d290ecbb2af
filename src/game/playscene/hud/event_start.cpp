// The HUD's part in the collectible event: starting the animals once the own car is bound.
#include "game/online/remote_config.h"
#include "game/playscene/event/event_objects_spawner.h"
#include "game/playscene/hud/car_dashboard.h"
#include "platform/log.h"

namespace tavix {

void CarDashboard::StartEvent() {
  const Ref<EventObjectsSpawner> spawner = EventObjectsSpawner::Instance;
  if (!spawner) return;
  const auto& events = RemoteConfig::remoteConfig.Events;
  if (!events.empty() && events.front().IsActive) {
    Log::Info("Start Spawning Event Objects");
    spawner->StartSpawning();
    return;
  }
  for (const Ref<SpawnPoint>& area : spawner->SpawnPoints) {
    if (area) area->node.Destroy();
  }
  spawner->node.Destroy();
}

}  // namespace tavix
