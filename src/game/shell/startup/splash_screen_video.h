// The logo scene: two logos in turn, then the splash scene.
#pragma once

#include "platform/node.h"

namespace tavix {

class CanvasGroup;

class SplashScreenVideo : public Component {
 public:
  /// Each fades with its group and moves and scales with its node's rectangle.
  Ref<CanvasGroup> firstLogo, secondLogo;

 private:
  void OnStart() override;
  Routine ShowLogos();
  void Present(CanvasGroup& logo, bool shown);
};

}  // namespace tavix
