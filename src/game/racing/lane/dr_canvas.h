// The lane race's HUD: the start pedal before "GO!", the shift buttons after it, gear, speed, revs and nitro drawn on
// the car's gauge, the verdict of each shift, the crash and near-miss texts, and the reset button while the car
// points off the road. At the finish it hands over to the results board.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class DR_Car;
class GameOverUI;
class VKT_UIController;

class DR_Canvas : public Component {
 public:
  static inline Ref<DR_Canvas> Instance;

  Ref<DR_Car> car;
  /// Children: 0 a bar whose images flash, 1 the main text, 2 the score text, 3 the left arrow, 4 the right arrow.
  Ref<Node> shiftEffect;
  Ref<Text> speedText;
  Ref<Image> rpmBar, NOSBar;
  Ref<Button> shiftUp, shiftDown;
  Ref<Text> currentGear;
  Ref<VKT_UIController> NOSInput, NOSInput2, gas;
  Ref<Node> hudObj, gameOverObj, quitMenu;
  Ref<Button> resetButton;
  Ref<Image> frostImage;
  Ref<Text> scoreMessage, scorePlus;
  bool reseting = false;

  void SetCar(DR_Car& player);
  void StartRace();
  void ChangeGearUI(float currentRPM, float maxRPM);
  void GearTextAnimation(const std::string& main, const std::string& score, bool flipArrows);
  void CrashTextEffect();
  void ScoreEffect(const std::string& message, int score);
  void GameOver();
  void ResetCar();
  void BackToMenu();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  Routine TakeGauge();
  Routine ResetTimeOut();
  void ResetCheck();

  RoutineHandle resetTimeOutRoutine_;
  bool leaving_ = false;
};

}  // namespace tavix
