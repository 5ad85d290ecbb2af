// A police car's light bar while it chases: red and blue take turns, a quarter of a second each.
#pragma once

#include "platform/node.h"

namespace tavix {

class PoliceLights : public Component {
 public:
  static constexpr float Period = 0.25f;  ///< s
  Ref<Node> red, blue;

 private:
  void OnUpdate() override;
};

}  // namespace tavix
