// The device's own question when the game asks for a permission: allow or refuse, kept for the whole run.
#pragma once

#include "platform/node.h"

namespace tavix {

class Button;
class Text;

class PermissionPromptPanel : public Component {
 public:
  static inline Ref<PermissionPromptPanel> Instance;

  Ref<Node> panel;
  /// What the device asks, one for each permission: the microphone's, and whether the game may track the player.
  Ref<Text> question, trackingQuestion;
  Ref<Button> allow, refuse;

 private:
  void OnWake() override;
  void OnUpdate() override;
};

}  // namespace tavix
