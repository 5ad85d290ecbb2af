// The open world's heads-up display: gauges, the two corner menus, drive modes, slow motion, reset, the centre text
// and the play's running totals, which leaving the play banks into the player's record.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/playscene/play_rules.h"
#include "game/shell/settings/in_game_options.h"
#include "platform/color.h"
#include "platform/event.h"
#include "platform/node.h"

namespace tavix {

class Button;
class CanvasGroup;
class Image;
class NetworkedCar;
struct Sprite;
class Text;
class UiRect;
class VKT_CarControllerV3;
class VKT_MobileButtons;
class VehicleCameraController;

/// One of the on-foot gesture buttons and the gesture it plays.
struct GestureButton {
  std::string GestureName;
  Ref<Button> button;
};

class CarDashboard : public Component {
 public:
  static inline Ref<CarDashboard> Instance;

  /// The own car and its controller, bound by SetPlayerCar.
  Ref<Node> PlayerCar;
  Ref<VKT_CarControllerV3> PlayerController;
  /// The pedals and steering that drive it, and the camera that follows it.
  Ref<VKT_MobileButtons> controls;
  Ref<VehicleCameraController> CarCamera;

  // Gauges
  Ref<Text> RPMLabel, KMHLabel, GearLabel;
  Ref<Image> RPMFill, NOSFill;
  /// The nitro dial that holds `NOSNeedle`, taken away with `NOSFill` where cars have no nitro.
  Ref<Node> NOSGauge;
  Ref<UiRect> KMHNeedle, RPMNeedle;
  /// Turns clockwise with the nitro left, from the dial's lower left when empty.
  Ref<UiRect> NOSNeedle;
  float NoSNeedleRotation = 0;
  /// The two ends of the rev needle's arch: its left end, tilted, and its top.
  Ref<UiRect> BottomLeft, TopCenter;
  /// Glows behind the gauges while the nitro burns.
  Ref<Image> BlueBack;

  // Corner menus and buttons
  Ref<Button> LeftMenuButton, RightMenuButton, TwoWheelsToggle, changeCamera, resetCarButton, slowMoButton;
  Ref<Node> TopLeftMenu, TopRightMenu;
  /// How loud the play is and how the car is steered.
  Ref<InGameOptions> inGameOptions;
  Ref<Text> TwoWheelsLabel;  ///< The drive-mode button's words, where it has them.
  /// The reset button's two faces: back to a spawn point in the car, or back into the car from the pavement.
  std::shared_ptr<Sprite> carResetSprite, characterResetSprite;
  /// The drive-mode button's three faces: two wheels, drift and drive.
  std::shared_ptr<Sprite> TwoWheelsOtherSprite, DriftModeSprite, DriveModeSprite;
  Ref<Image> slowMoFill, frostImage;
  Ref<Text> slowMoMultiplier;

  // The centre text effect and the full-screen fade.
  /// The centre text: a band, the words and two arrows (see tavix::TextEffect).
  Ref<Node> TextEffect;
  Ref<Image> resetFade;

  // Score widgets, written by the own car's scoring.
  Ref<Text> TotalDriftPointsText, TotalFlipsText, TotalCoinsText;
  Ref<Node> DriftPointsHolder;
  Ref<Text> DriftPoints, DriftMultiplier, CoinPoints;
  Ref<UiRect> DriftCoin;
  Ref<Node> EventPointsHolder;
  Ref<UiRect> EventIcon, EventCoin;
  Ref<Text> EventPoints, EventCoinPoints;
  Ref<Text> PlayerName;
  /// Shown while the own car is in a burnout zone.
  Ref<Node> BurnOutIcon;
  /// The burnout arena's tyre-heat gauge: a heat bar for each rear tyre, which pulse on a group of their own, a wheel
  /// that turns with the car's speed, and the flame once both tyres are past bursting. Gone on every other map.
  Ref<Image> rearLeftHeatLvl, rearRightHeatLvl;
  Ref<CanvasGroup> heatBars;
  Ref<UiRect> tafjeerWheel;
  Ref<CanvasGroup> tafjeerFire;
  float tafjeerWheelSpeed = 0;  ///< Turns a second.

  /// The exit control of the scene.
  Ref<Button> ExitButton;
  /// In a room the exit asks first; stay takes the question away again.
  Ref<Node> leaveRoomQuestion;
  Ref<Button> stayInRoomButton, leaveRoomButton;
  /// Sounds the own car's horn.
  Ref<Button> Horn;
  /// The microphone switch of the room's voice, which the voice shows once its channel is joined. Its face is red
  /// while the microphone is muted, and the play is ducked the more while it is open.
  Ref<Button> MuteLocalButon;
  static constexpr Color MutedMicrophoneColor{0.566f, 0, 0, 0.85f};
  static constexpr float MicrophoneDuckSeconds = 0.25f;
  /// "Master" for the stored master level: in a room, where the menu leaves it at 0.85, 35 x ln 0.85 with the
  /// microphone muted and 35 x ln 0.425 with it open; offline 35 x ln(master).
  static float MasterDecibels(InGameVolume::Voice voice);
  /// The banner that says who joined or left the room; parked off the screen's edge.
  Ref<Image> joinedLeftBackImage;
  Ref<Text> joinedLeftText;
  /// The indicators and the hazard lights; the own car's lamps answer them.
  Ref<Button> LeftLights, RightLights, HazardLights;

  // On foot: every player's walking character by user id ("" offline), the two sets of controls, the on-foot
  // camera, and the car the player rides in as a passenger.
  std::map<std::string, Ref<Node>> Characters;
  Ref<Node> CarUI, CharacterUI, CharacterCamera, EnterCarBttn;
  /// Under `CarUI`, what only a driver uses: a passenger keeps the way out alone.
  std::vector<Ref<Node>> DrivingControls;
  Ref<Button> GetOutButton;
  std::vector<GestureButton> gestureButtons;
  bool InCar = true;
  std::optional<bool> buttonsShownInCar_;  ///< What the buttons show, to follow `InCar` when it changes.
  Ref<NetworkedCar> OtherzCar;
  std::string InCarWith;  ///< The owner of the car the player rides in; "" otherwise.
  Vec3 LastPosition;
  /// Leaves the parked car to its drone: shows `droneControls`, which flies it.
  Ref<Button> droneButton;
  Ref<Node> droneControls;
  bool inDroneMode = false;

  PlayTotals totals;
  int ChasingCarsCount = 0;
  bool isKing = false;
  bool slowMo = false;
  int slowMotionMultiplier = 1;
  float slowMoCountDown = 0;
  WheelsMode wheelsMode = WheelsMode::Drift;
  bool openLeft = true, openRight = true;
  std::string activeScene;

  /// isRight: false for the left menu.
  Event<bool> openMenuDelegate, closeMenuDelegate;

  /// Every drift and collectible widget is there: without them nothing is counted.
  bool HasScoreWidgets() const;

  void SetPlayerCar(Node& car);
  void ShowTextAnimation(std::string text);
  /// Slides in the banner for a player who joined or left the room, and out again after 2 s.
  void PlayerJoinedLeft(const std::string& playerName, bool joined);
  void TopLeftMenuToggle();
  void TopRightMenuToggle();
  /// True opens the left menu.
  void TopLeftMenuToggle(bool state);
  /// True closes the right menu: the opposite of the left one.
  void TopRightMenuToggle(bool state);
  void CycleDriveMode();
  void ShowDriveModeFace(const std::shared_ptr<Sprite>& face);
  /// The buttons that only a driver has, shown in the car and hidden on foot, and the reset button's face.
  void ShowInCarButtons(bool inCar);
  /// From the pavement into the own car, where it stands.
  void GetBackIn();
  /// One press of the slow-motion button: 2x, 4x, 8x, off. Offline only.
  void SlowMotion();
  void ResetButton();
  /// The exit control: the player leaves the car it sits in.
  void GetOutOfCar();
  /// One of the on-foot gesture buttons.
  void PlayGesture(const std::string& gesture);
  void DroneButton();
  /// The drone panel's exit says false: control and a running engine go back to the car.
  void InDrone(bool value);
  /// Banks the play once, leaves the rooms and goes back to the main menu.
  void BackToMenu();
  /// The exit control: asks first in a room, where leaving gives up the place in it.
  void Exit();

  void AddCoins(int coins);
  void AddFlips(int flips);
  void AddDriftPoints(int points);
  void AddEventCollectible();
  /// The tyre-heat gauge's flame.
  void SetFire(bool active);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void ShowTotals();
  void BindWalking();
  /// The mute button's place and face, and the master level that goes with the microphone's state.
  void SetUpMicrophoneButton();
  void ToggleMicrophone();
  /// With the event on, the animals start roaming round the own car; with it off, the spawner and its areas go.
  void StartEvent();
  void ChangeDroneCamera();
  void ToggleMenu(bool isRight);
  void Fade(float to, float delay, float seconds);
  void GoToMenuScene();
  Routine SlowMotionCountDown();
  Routine ResetPlayer();

  bool banked_ = false;
  RoutineHandle countDown_;
};

}  // namespace tavix
