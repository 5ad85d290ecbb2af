// The drag race's HUD and the scene's hub: gear, speed, the rev needle with the current gear's shift window, the
// rating of each shift, the nitro gauge and the place; buttons (and keys) to shift, fire the nitro and quit.
#pragma once

#include <vector>

#include "platform/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class Networked_DRCar;
class StartDRRace;
class DR_EndRaceUI;
class VehicleCameraController;

class DR_CarDashboard : public Component {
 public:
  static inline Ref<DR_CarDashboard> Instance;
  /// After the drag cars.
  static constexpr int StepOrder = 200;

  float RPM_NeedleStartRotation = 120, RPM_NeedleEndRotation = -120;  ///< Degrees about the screen axis.
  /// The needle's anchored x with no revs and at 1.1 x the top revs, and the y of its arc at the ends and midway.
  float RPM_NeedleStartPosition = 0, RPM_NeedleEndPosition = 0, RPM_NeedleMaxY = 0, RPM_NeedleMinY = 0;
  /// Slides along its arc and turns with the revs.
  Ref<UiRect> RPM_Needle;
  Ref<Image> BlueBack;
  Ref<Text> Gear, Speed;
  Ref<UiRect> ShiftLineMask;  ///< Covers the window on a scale whose full width is 1.1 x the top revs.
  Ref<Image> RpmFill;         ///< The revs, on the same scale.
  /// Where the needle stands at `r`, the revs over 1.1 x the top revs.
  Vec2 NeedlePosition(float r) const;

  Ref<Button> MenuButton, NosButton, UpShiftButton, DownShitfButton, quitButton, cancelButton;
  Ref<Image> NosFill;
  Ref<Text> NosText;
  Ref<UiRect> UpShiftImage, DownShiftImage;
  Ref<Image> ShiftQualityColor;
  Ref<Text> ShiftQualityText;
  Ref<Image> RacePlaceColor;
  Ref<Text> RacePlaceText;
  Ref<Image> resetFade;
  Color RacePlaceFirstColor, RacePlaceOtherColor, PerfectShiftColor, GoodShiftColor, BadShiftColor;
  Ref<Node> optionsPanel;
  Ref<Node> FinishLine;
  Ref<VehicleCameraController> CarCamera;

  Ref<Networked_DRCar> playerCar;
  Ref<StartDRRace> startDRRace;
  Ref<DR_EndRaceUI> endRaceUI;

  void SetShiftQualityRange(int nextGear);
  void ShiftQualityEffect(int quality);
  void FireNitro();
  void UpShift();
  void DownShift();
  void BackToMenu();

  /// "1st" to "4th"; empty for any other place.
  static const char* PlaceText(int place);

 private:
  int Order() const override { return StepOrder; }
  void OnWake() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;
  Routine Begin();
  Routine TakeScreenshot(bool nitro);
  void Jump(UiRect& picture);

  float width_ = 0;
  std::vector<Tween> banner_;  ///< The rating banner's way in, its hold and its way out.
  bool wired_ = false;
  bool quitting_ = false;
};

}  // namespace tavix
