// Press feedback of the driving controls, each placed on its control: the nitro button's glow and turning ring, the
// gas pedal's tilt, the gear buttons' bounce and sliding arrows; and the breathing marker over a trigger in the
// world. None of them changes what the car does.
#pragma once

#include <functional>
#include <vector>

#include "game/playscene/play_rules.h"
#include "platform/color.h"
#include "platform/event.h"
#include "platform/material.h"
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

  /// The press: up or down and back.
  void Press();

 private:
  void OnStart() override;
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

/// A strip of arrows that scrolls left a unit a frame, each arrow coming round again behind the next one. Each
/// arrow's one child stays where it is while the arrow moves.
class ArrowEffect : public Component {
 public:
  std::vector<Ref<UiRect>> arrows;

 private:
  void OnUpdate() override;
};

/// An arrow standing in the world for one of the ways a scene offers: yellow, green while the pointer is over it, and
/// a release over it raises `CallBack` with its way. The scene that places it listens.
class Arrow : public Component {
 public:
  static constexpr float Reach = 100;  ///< Metres from the camera.

  Event<int> CallBack;
  int subWay = 0;
  Color mainColor{1, 0.92f, 0.016f, 1}, hoverColor{0, 1, 0, 1};
  /// Its own look, taken from its renderer when it wakes.
  MaterialPtr myMat;

 private:
  void OnWake() override;
  void OnUpdate() override;
};

/// The marker over a trigger in the world: its two rings breathe against each other while the icon bobs and turns.
class TriggerAnimation : public Component {
 public:
  float speed = 2.5f;  ///< Seconds a phase.
  Ref<Node> outter, inner, icon;
  Vec3 outterBig{1}, outterSmall{1}, innerBig{1}, innerSmall{1}, iconSmall, iconBig;

 private:
  void OnStart() override;
  void OnUpdate() override;
  /// Rings and icon toward one end; the other phase follows when the inner ring gets there.
  void Phase(bool toBig);
  void ScaleTo(Ref<Node> part, Vec3 to, std::function<void()> then = {});
};

}  // namespace tavix
