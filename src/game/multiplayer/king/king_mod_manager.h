// The King mode's set-up of the open world: one crown lies on the map, and the car that carries it is the king. An
// arrow on the screen points the way to the crown while someone else has it or it lies free.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class KingModPlayer;

/// The crown. While carried it rides on a mount on the king's roof.
class CrownScript : public Component {
 public:
  float SizeOnGround = 1, SizeOnCar = 1;
  bool PickedUp = false;
  /// Shown while the crown lies on the ground.
  Ref<Node> Pillar;
  Ref<Node> CrownPostionRef;
  std::string CurrentKing;

  void MoveToCar(Node& car, const std::string& playerID);
  void DropCrown();

 private:
  void OnLateUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

/// Turns the on-screen arrow toward the crown.
class CrownArrow : public Component {
 public:
  Ref<Node> target;

 private:
  void OnLateUpdate() override;
};

class KingModManager : public Component {
 public:
  static inline Ref<KingModManager> Instance;

  /// The first is where the crown lies at the start and returns to.
  std::vector<Ref<Node>> CrownSpawnPoints;
  /// Only in the King mode; the King mode removes `RemoveObjects`.
  std::vector<Ref<Node>> KingModObjects, RemoveObjects;
  Template CrownTemplate;
  Ref<Node> ArrowGO;
  Ref<CrownScript> Crown;

  static void UpdateRoomKing(const std::string& playerID);
  static bool IsKingMatch();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace tavix
