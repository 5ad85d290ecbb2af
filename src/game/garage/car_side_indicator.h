// Which axle the garage's and the test drive's per-axle edits go to: the front, the rear or both. The choice is held
// for the whole run, and in the garage it also frames that axle's wheels.
#pragma once

#include "game/garage/tuning.h"
#include "platform/event.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Text;

class CarSideIndicator : public Component {
 public:
  /// Both when the game starts; never stored.
  static inline Axle selectedSide = Axle::Both;

  Ref<Node> frontWheel, rearWheel;  ///< The marks of the wheels chosen.
  Ref<Text> sideText;
  Ref<Button> previous, next;
  /// After every change of side.
  Event<> OnSideChanged;

  /// Right goes front, rear, both; left the other way round.
  static Axle NextSide(Axle side, bool isRight);
  void ChangeSide(bool isRight);
  void UpdateUI();

 private:
  void OnWake() override;
  void OnEnable() override { UpdateUI(); }
};

}  // namespace tavix
