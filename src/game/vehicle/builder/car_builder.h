// Turns a car record into a car ready for its scene and game type, once, and then removes itself.
#pragma once

#include <string>

#include "game/shell/game_settings.h"
#include "platform/node.h"

namespace tavix {

class CarBuilder : public Component {
 public:
  /// `settings` is the record as JSON; `index` a spawn slot, a police spawn point or a player's number.
  void SetupCar(const std::string& settings, int index, bool isAI, bool onlineAI, GameType gameType, bool easyAi);

  /// What the builder chose for the car, for those who add the per-mode parts.
  bool builtInterior = false;

 private:
  void OnWake() override;
  void OnStart() override;

  /// The car it was made as, before the player's components rename it.
  std::string carName_;
};

}  // namespace tavix
