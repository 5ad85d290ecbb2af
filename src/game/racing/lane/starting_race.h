// The lane race's start: the intro shot, offline three shots round the player's car, then 3-2-1-GO with the start
// lights. At "GO!" the gears unlock and every car starts. In a room the master's calls pace every client.
#pragma once

#include <array>

#include "platform/network_view.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class StartingRace : public Networked {
 public:
  /// The intro camera: a node that carries its own shot, which lasts `introLength` seconds.
  Ref<Node> cameraAnimation;
  float introLength = 0;
  Ref<Text> coundowntText;
  /// Each child is one light with an image; that child's first child is the light's lamp.
  Ref<Node> trafficLights;
  std::array<SpritePtr, 3> trafficLightSprites;
  /// The countdown's own canvas.
  Ref<Node> countdownCanvas;
  bool skip = false;

  void StartCountdown();
  void StartRace();
  void TextTween();

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnRemoteCall(RemoteCall& call) override;
  Routine Gate();
  Routine Countdown();
  Routine SkipWhenReady();

  bool counting_ = false, skipping_ = false;
};

}  // namespace tavix
