// Where the desktop's house ads are seen: the full-screen one, with its countdown and a way to close it early, and the
// banner. It is made from the template "HouseAdSheet" and lives for the whole run, above every other screen.
#pragma once

#include "platform/node.h"

namespace tavix {

class Button;
class Image;
class Text;

class HouseAdSheet : public Component {
 public:
  static constexpr const char* TemplateName = "HouseAdSheet";

  Ref<Node> fullScreen;           ///< Shown while a full-screen ad is up.
  Ref<Node> interstitialMessage;  ///< One of these two says what the ad is.
  Ref<Node> rewardedMessage;
  Ref<Node> forfeitNote;  ///< For a rewarded video: closing it now loses the reward.
  Ref<Text> countdown;    ///< Whole seconds until it closes itself.
  Ref<Image> timeBar;     ///< Its `fillAmount` is the share of the time that is left.
  Ref<Button> close;
  Ref<Node> banner;

  /// Makes the sheet once, if the game's content has one.
  static void Open();

 private:
  void OnWake() override;
  void OnUpdate() override;

  static inline Ref<HouseAdSheet> instance_;
};

}  // namespace tavix
