// Press feedback of the driving controls, each placed on its control: the nitro button's glow and turning ring, the
// gas pedal's tilt, the gear buttons' bounce and a sliding arrow. None of them changes what the car does.
#pragma once

#include "game/playscene/play_rules.h"
#include "platform/node.h"

namespace tavix {

class Image;
class UiRect;

class NOSButton : public Component {
 public:
  Ref<Node> glow, dottedCircle, icon;
  Ref<Image> transCircle;
  bool pressing = false;

 private:
  void OnStart() override;
  /// The glow may lie outside the button, behind it: it goes with the button.
  void OnDestroy() override;
  void Press();
  void Release();
  Routine Spin();
};

/// Tilts in while held and back when let go; the newest press or release takes over at once.
class GasPedal : public Component {
 public:
  static constexpr Vec3 Pressed{15, 0, 4};

 private:
  void OnStart() override;
  void OnUpdate() override;

  PedalTilt tilt_;
};

/// Bounces 20 units up (or down) and back when pressed.
class GearArrows : public Component {
 public:
  bool moveUp = true;
  float startYPos = 0;

 private:
  void OnStart() override;
  void Bounce();
};

/// Slides left `speed` units a frame and comes round again from the right.
class ArrowEffectSideways : public Component {
 public:
  int speed = 20;

 private:
  void OnWake() override;
  void OnUpdate() override;
};

/// One frame of a sliding arrow: its new local x. It starts at 5 widths and wraps back there below -5 widths.
float SlideArrow(float x, float width, float speed);

}  // namespace tavix
