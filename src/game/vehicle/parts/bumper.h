// A bumper that can be taken off: the fitted one, or what shows without it.
#pragma once

#include "platform/node.h"

namespace tavix {

class Bumper : public Component {
 public:
  Ref<Node> fitted, bare;

  bool IsFitted() const { return !fitted || fitted->IsActiveSelf(); }
  void Fit(bool fit) {
    if (fitted) fitted->SetActive(fit);
    if (bare) bare->SetActive(!fit);
  }
};

}  // namespace tavix
