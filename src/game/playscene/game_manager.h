// The controller of one open-world play: it puts the own car at a spawn point with its engine running, binds it to
// the HUD, lets the rooms' messages in once the car exists, and moves the car back to a spawn point on request. In a
// lane race it holds the road's spline and the cars on it, which the scene places itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/playscene/player_info.h"
#include "platform/node.h"

namespace tavix {

class DR_Car;
class Spline;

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
  /// Every player's car, as it is made: the own one first, since the room's messages wait for it. A leaver's goes.
  std::vector<PlayerInfo> playersInfo;
  std::vector<std::string> PoliceCarNames{"Police_Premium_Bugatti_Veyron", "Police_Premium_Corvette_Police"};
  std::vector<Ref<Node>> PoliceCars;

  // The lane race.
  Ref<Spline> spline;
  float laneSize = 5;  ///< Metres.
  bool gameOver = false;
  bool canShiftGears = false;
  bool noCrashes = true;
  /// Each lane-race car adds itself once it has set up.
  std::vector<Ref<DR_Car>> cars;
  /// The race is on: outside a room from the start, in a room once every player is ready.
  static bool InRace();
  static void SetInRace(bool on) { inRace_ = on; }
  /// The cars, less the first one that has been destroyed.
  static std::vector<Ref<DR_Car>>& Cars();
  /// The local player's lane-race car, or absent.
  static Ref<DR_Car> playerCar();
  /// The own lane car is set up: in a room this player is ready, and the race opens once every player is.
  void Ready();
  /// The waypoint tagged "Spawn", or "SpawnReverse" when the race runs backwards; -1 when there is none.
  int GetStartIndex() const;
  /// The middle of `lane` beside waypoint `point`, 2 m above the road, facing the way that cars of that kind travel.
  std::pair<Vec3, Quat> GetLanePositionAtPoint(int lane, int point, bool traffic) const;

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
  /// Ranks the lane-race cars by the road they have covered.
  void OnLateUpdate() override;

  Ref<Node> CreateOwnCar(const std::string& carName, const Node& at);
  Routine OpenWhenAllReady();
  static inline bool inRace_ = false;
  Routine ResumeRooms();
  Routine PlaceRoutine(Vec3 position, Quat rotation);
};

}  // namespace tavix
