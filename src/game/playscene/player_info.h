// One player's car in the play: the own car as "You" with no id, another player's under their nickname and user id.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

struct PlayerInfo {
  Ref<Node> transform;  ///< The player's car.
  std::string name;
  std::string id;
};

}  // namespace tavix
