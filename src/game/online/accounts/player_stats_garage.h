// The small card in the garage: the signed-in player's name and avatar, or a prompt to sign in.
#pragma once

#include "platform/node.h"

namespace tavix {

class Button;
class Image;
class Text;

class PlayerStatsGarage : public Component {
 public:
  Ref<Text> Name, Stats;  ///< The stats line is there for the layout; nothing fills it.
  Ref<Image> Avatar;
  Ref<Node> statsPanel;      ///< Shown while signed in.
  Ref<Node> loginPanel;      ///< Shown while signed out.
  Ref<Button> signInButton;  ///< On the prompt: opens the account screens.
  /// The card shows while this does: the garage's other tabs use its corner.
  Ref<Node> card, shownWith;

  void UpdateStats();

 private:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace tavix
