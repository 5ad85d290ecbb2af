// A bar that runs across the screen again and again, ten units a frame: progress of no known length.
#pragma once

#include "platform/node.h"

namespace tavix {

class UiRect;

class Processing : public Component {
 public:
  Ref<UiRect> bar;

 private:
  void OnEnable() override;
  void OnUpdate() override;
  void ToStart();

  bool running_ = false;
};

}  // namespace tavix
