// The drag strip's own rules: it puts the cars on their start slots (the player's and three computer cars offline;
// in a room each player's own car, and the master's bots from the room's list), and each frame sorts the cars by
// their distance to the finish into places. The strip has no traffic and draws nothing from the room's shared
// generator.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Networked_DRCar;

class DragRace : public Component {
 public:
  static inline Ref<DragRace> Instance;

  std::vector<Ref<Node>> OW_SpawnPoints;  ///< Exactly four, side by side.
  std::vector<Ref<Networked_DRCar>> dr_Cars;
  bool gameStart = false;
  Ref<Node> LocalPlayer;
  std::string fallbackCar;  ///< Driven when the player has no car.

  /// The spawn point of a start slot: slots count round the points.
  Ref<Node> SpawnOf(int slot) const;
  /// Orders the cars by their remaining distance, keeping ties in their order, and gives each its place.
  void SortPlaces();

  /// The computer cars' pick offline: a car of any but the catalogue's last two classes.
  static std::string RandomCarName();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

  void SpawnOffline();
  void SpawnInRoom();
};

}  // namespace tavix
