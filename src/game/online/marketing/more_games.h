// Buttons that open the store pages of the maker's other games: the setting "marketing.more_games".
#pragma once

#include <array>

#include "platform/node.h"

namespace tavix {

class Button;

class MoreGames : public Component {
 public:
  std::array<Ref<Button>, 3> buttons;  ///< Any may be absent.

 private:
  void OnWake() override;
};

}  // namespace tavix
