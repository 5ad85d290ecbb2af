// A banner that, while the player is signed out, slides in for two seconds once a minute to suggest signing in.
#pragma once

#include <vector>

#include "platform/node.h"
#include "platform/routine.h"

namespace tavix {

class Widget;

class LoginNotification : public Component {
 public:
  static constexpr float HiddenY = 82, ShownY = -150;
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
