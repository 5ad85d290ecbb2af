// A banner that, while the player is signed out, slides in for two seconds once a minute to suggest signing in.
#pragma once

#include <vector>

#include "platform/node.h"
#include "platform/routine.h"

namespace tavix {

class Widget;

class LoginNotification : public Component {
 public:
  /// The banner's foot, from the top of the window: above it, and shown inside the title bar, between its heading and
  /// its counters, where it covers nothing of the panel beneath (the garage's tabs begin at the bar's foot).
  static constexpr float HiddenY = 82, ShownY = -72;
  static constexpr float WaitSeconds = 60, ShownSeconds = 2, SlideSeconds = 0.2f;

  /// The banner's own and each direct child's, collected once.
  std::vector<Ref<Widget>> graphics;
  bool visible = false;

  void ToggleNotification();

 private:
  void OnStart() override;
  Routine ShowPopUp();
  Routine HidePopUp();
  void SetGraphics(bool enabled);
};

}  // namespace tavix
