// The controller of one open-world play: it puts the own car at a spawn point with its engine running, binds it to
// the HUD, lets the rooms' messages in once the car exists, and moves the car back to a spawn point on request.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class GameManager : public Component {
 public:
  static inline Ref<GameManager> Instance;
  /// The local player's index in a room.
  static int playerIndex;

  /// km/h above which a patrolling police car gives chase.
  int SpeedLimit = 150;
  std::vector<Ref<Node>> OW_SpawnPoints;
  std::vector<Ref<Node>> Police_SpawnPoints;
  /// The King mode's spawn points, one for each player index.
  std::vector<Ref<Node>> KingSpawnPoints;
  Ref<Node> LocalPlayer;
  std::vector<std::string> PoliceCarNames{"Police_Premium_Bugatti_Veyron", "Police_Premium_Corvette_Police"};
  std::vector<Ref<Node>> PoliceCars;

  /// A random open-world point, or the King's own in mods; absent (with an error logged) when none is set.
  Ref<Node> OW_spawnPoint() const;
  void ResetPlayer();
  /// Puts the own car at `at`, standing still.
  void PlaceLocalPlayer(const Node& at);
  /// One local police car at `at`, which it returns to when wrecked: the `index` entry of `Police_SpawnPoints`.
  Ref<Node> CreatePoliceCar(int index, const Node& at);

 private:
  void OnWake() override;
  void OnStart() override;

  Ref<Node> CreateOwnCar(const std::string& carName, const Node& at);
  Routine ResumeRooms();
  Routine PlaceRoutine(Vec3 position, Quat rotation);
};

}  // namespace tavix
