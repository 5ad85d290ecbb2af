// The splash scene's controller: the first run's choice of language, then the wait for the player's record and the
// server's settings, the check for a forced update, and the hand-over to the main menu.
#pragma once

#include "platform/node.h"

namespace tavix {

class BlackFade;
class Text;

class SplashScreen : public Component {
 public:
  static constexpr const char* FirstTimeKey = "firstTime";

  Ref<Node> LanguageMenu;
  Ref<BlackFade> blackFade;

  /// The language menu's buttons: 1 is Arabic, 2 English. 0 shows the menu.
  void ShowLanguageSelection(int i);
  /// The splash's sound switch. Only the record in memory changes.
  void OnAudioValueChanged(bool val);

 private:
  void OnWake() override;
  void OnStart() override;
  Routine LoadNewScene();
  void ShowOutdatedVersion();
};

/// Pulses its text for as long as it lives.
class SplashScreenLoading : public Component {
 public:
  Ref<Text> text;

 private:
  void OnStart() override;
  Routine Pulse();
};

}  // namespace tavix
