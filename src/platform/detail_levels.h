// Shows one of several versions of a model, by its distance from the camera. No node is switched on or off.
#pragma once

#include <optional>
#include <vector>

#include "platform/node.h"

namespace tavix {

class DetailLevels final : public Component {
 public:
  struct Level {
    Ref<Node> root;                  ///< Below this component's node. Renderers outside every root are always drawn.
    float untilDistance = Infinity;  ///< Metres, at the High quality level.
  };

  std::vector<Level> levels;  ///< Nearest first. Past the last one, none is drawn.
  std::optional<int> forcedLevel;

  int LevelAt(float distance) const;
};

}  // namespace tavix
