// The HUD's side of a police chase: the chase panel with its counts, timer and the bust and escape bars; the escape
// panel for 3.5 s after a getaway; the bust panel, which impounds the selected car and offers a bail-out with a
// ticket or leaving the play.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class Button;
class CanvasGroup;
class Image;
class Text;
class UiRect;

class ChasePanels : public Component {
 public:
  static inline Ref<ChasePanels> Instance;

  Ref<Node> PoliceChaseUI;
  Ref<Text> PoliceChasingCount, PoliceTotaledCount, ChaseTimeText;
  Ref<Image> EvadeFill, BustFill;
  Ref<CanvasGroup> BustFade;
  Ref<UiRect> EvadeSiren;
  Ref<Node> EscapeUi;
  Ref<Text> TotaledCountEscape, PursuitTimerEscape;
  Ref<Node> BustUi;
  /// Fades the bust panel out as a bail-out releases the car.
  Ref<CanvasGroup> BustGroup;
  Ref<Text> TotaledCountBust, PursuitTimerBust;
  Ref<Button> ContinueButtonBust, BailoutButtonBust;
  /// Locked while chased.
  Ref<Button> RightMenuButton;

  float chaseTimer = 0;

  bool IsBusted() const { return isBusted_; }
  void SetIsBusted(bool value);
  bool IsBeingChased() const { return isBeingChased_; }
  void SetIsBeingChased(bool value);
  int ChasingCarsCount() const { return chasingCarsCount_; }
  void SetChasingCarsCount(int value);
  int TotaledPoliceCount() const { return totaledPoliceCount_; }
  void SetTotaledPoliceCount(int value);

  /// Progress 0..1 of each timer, from the own car's chase.
  void ShowBustProgress(float progress);
  void ShowEscapeProgress(float progress);

  /// Spends a ticket to release the impounded car; without one, says so.
  void Bailout();
  void Continue();

  /// "{0} Cars" in English, its Arabic form otherwise.
  static std::string CarsText(int count);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// A count that grows swells and settles, so the player sees which one changed.
  void Pulse(const Ref<Text>& count);
  void Impound();
  Routine HideEscape();
  Routine HideBust();
  void ResetCounts();
  void ClearProgress();

  bool isBusted_ = false, isBeingChased_ = false, continued_ = false;
  int chasingCarsCount_ = 0, totaledPoliceCount_ = 0;
};

}  // namespace tavix
