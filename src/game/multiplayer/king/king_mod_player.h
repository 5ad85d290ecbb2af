// A player's car in a King match: whether it carries the crown, the seconds it has carried it (its score), and the
// three seconds after it got the crown in which it cannot lose it. Pickups and steals go through the server to
// everyone, so every player applies them in one order and sees the same king.
#pragma once

#include <memory>
#include <string>

#include "platform/network_view.h"

namespace tavix {

struct ModPlayerStats;

class KingModPlayer : public Networked {
 public:
  static constexpr float CoolDownSeconds = 3;

  std::string UserID;
  float time = 0;
  bool IsInCoolDown = false;
  std::shared_ptr<ModPlayerStats> playerStatsUI;

  bool IsKing() const { return isKing_; }
  void SetIsKing(bool value);
  /// Tells the room that this player has loaded.
  void Ready();

 protected:
  void OnRemoteCall(RemoteCall& call) override;
  void WriteState(StateWriter& state) override;
  void ReadState(StateReader& state) override;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  void PickupCrown();
  void GetCrown(std::string otherID);
  void StartCountDown();
  void SetStartTime();
  void TakeCrown();
  Routine CoolDown();
  bool IsOwn() const;

  bool isKing_ = false;
  RoutineHandle coolDown_;
};

}  // namespace tavix
