/*
 * Runs the display over a play: it wires the buttons, draws the gauges from the car's controller
 * and keeps what the player earns until leaving. Waking and starting fit the widgets to the scene,
 * but the gauges wait until SetPlayerCar supplies a car. Flags for being in the car, flying the
 * drone and slow motion decide which buttons show and what a press does. Coins, flips and drift
 * points gather in one set of totals, which BackToMenu banks once before the menu loads. Widgets
 * may be absent or destroyed for a scene, so they are tested before use.
 */
#include "game/playscene/hud/car_dashboard.h"

#include <fmt/format.h>

#include <cmath>

#include "game/drone/drone_camera.h"
#include "game/drone/drone_control.h"
#include "game/online/online_manager.h"
#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/text_effect.h"
#include "game/racing/drag_audio_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/shell/settings/in_game_options.h"
#include "game/store/ad_service.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/network/car_camera_follow.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/scoring/car_scoring.h"
#include "platform/arabic.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/random.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/voice.h"
#include "platform/widgets.h"

namespace tavix {
namespace {

// Rounds halves away from zero before formatting, as the format alone would round them to the even
// neighbour: 2.5 shows as 3, not 2.
std::string Whole(float value) { return fmt::format("{:.0f}", std::round(value)); }

}  // namespace

bool CarDashboard::HasScoreWidgets() const {
  return TotalDriftPointsText && TotalFlipsText && TotalCoinsText && DriftPointsHolder && DriftPoints &&
         DriftMultiplier && DriftCoin && CoinPoints && EventPointsHolder && EventPoints && EventIcon && EventCoin &&
         EventCoinPoints;
}

void CarDashboard::OnWake() {
  Instance = *this;
  activeScene = Scene::Name();
  // Every play counts from zero; the stored stats are not touched until BackToMenu adds these
  // totals to them.
  totals = PlayTotals();
  if (TextEffect) TextEffect->SetActive(false);
  if (DriftPointsHolder) DriftPointsHolder->SetActive(false);
  if (EventPointsHolder) EventPointsHolder->SetActive(false);
  if (slowMoMultiplier) slowMoMultiplier->node.SetActive(false);
  // The wheel's whole gauge goes, parent included. Its reference then reads as empty, which is
  // what makes OnUpdate skip turning it.
  if (activeScene != "Tafjeer" && tafjeerWheel) {
    if (const Ref<Node> gauge = tafjeerWheel->node.Parent()) gauge->Destroy();
  }
  SetFire(false);
  if (joinedLeftBackImage) {
    UiRect& banner = joinedLeftBackImage->node.Get<UiRect>();
    // Parks the banner its own width plus 250 to the side: one 400 wide waits at x = 650.
    // PlayerJoinedLeft works out the same spot to send it back to.
    banner.position.x = banner.size.x + 250;
  }
}

void CarDashboard::OnStart() {
  if (Rooms::InRoom()) GameInstance::playerSettings.LastJoinedRoomId = Rooms::Room().name;
  Rooms::Events().playerEntered.Subscribe(
      this, [this](const RoomPlayer& player) { PlayerJoinedLeft(player.nickname, true); });
  Rooms::Events().playerLeft.Subscribe(this,
                                       [this](const RoomPlayer& player) { PlayerJoinedLeft(player.nickname, false); });
  if (PlayerName && GameInstance::playerStats) PlayerName->text = GameInstance::playerStats->playerName;
  if (inGameOptions) inGameOptions->Init();
  if (MediationAdvertismentsBase::Instance) MediationAdvertismentsBase::Instance->ShowBanner();
  // The flag is cleared and then toggled, so both menus begin open and the listeners of
  // openMenuDelegate hear of it for each side.
  openLeft = false;
  TopLeftMenuToggle();
  openRight = false;
  TopRightMenuToggle();
  if (LeftMenuButton) LeftMenuButton->onClick.Subscribe(this, [this] { TopLeftMenuToggle(); });
  if (RightMenuButton) RightMenuButton->onClick.Subscribe(this, [this] { TopRightMenuToggle(); });
  if (resetCarButton) resetCarButton->onClick.Subscribe(this, [this] { ResetButton(); });
  if (BurnOutIcon) BurnOutIcon->SetActive(false);
  if (TwoWheelsToggle) TwoWheelsToggle->onClick.Subscribe(this, [this] { CycleDriveMode(); });
  if (changeCamera) {
    changeCamera->onClick.Subscribe(this, [this] {
      if (inDroneMode) {
        ChangeDroneCamera();
      } else if (CarCamera) {
        CarCamera->NextCameraMode();
      }
    });
  }
  if (droneButton) droneButton->onClick.Subscribe(this, [this] { DroneButton(); });
  if (ExitButton) ExitButton->onClick.Subscribe(this, [this] { Exit(); });
  if (leaveRoomButton) leaveRoomButton->onClick.Subscribe(this, [this] { BackToMenu(); });
  if (stayInRoomButton) stayInRoomButton->onClick.Subscribe(this, [] { BackManager::Back(); });
  if (Horn) {
    Horn->onClick.Subscribe(this, [this] {
      // The car is looked up at each press, since it may be set or replaced after the button is
      // wired.
      if (const Ref<NetworkedCar> car = PlayerCar ? PlayerCar->Find<NetworkedCar>() : nullptr) car->Horn();
    });
  }
  // Must run before the slow-motion button is destroyed below, because in the mods the microphone
  // button copies its parent, its order and its layout.
  SetUpMicrophoneButton();
  if (slowMoButton) {
    if (Rooms::InRoom()) {
      slowMoButton->node.Destroy();
    } else {
      slowMoButton->onClick.Subscribe(this, [this] { SlowMotion(); });
    }
  }
  BindWalking();
  if (activeScene == "TestDrive" && resetCarButton) resetCarButton->node.SetActive(false);
  if (activeScene == "Tafjeer") {
    if (resetCarButton) resetCarButton->node.SetActive(false);
    if (NOSGauge) NOSGauge->Destroy();
    if (NOSFill) NOSFill->node.Destroy();
    // Gone, the nitro button reads as never pressed.
    if (controls && controls->NOSButton) controls->NOSButton->node.Destroy();
    // ToggleMenu copes with the missing menu: the open flag still flips and the delegates are
    // still raised.
    if (TopRightMenu) TopRightMenu->Destroy();
    if (RightMenuButton) RightMenuButton->node.Destroy();
  }
  if (resetFade) {
    // The cover is drawn above its siblings and starts black, hiding the first 1.5 s while the car
    // is being made, then clears in 0.2 s.
    resetFade->node.MakeLastSibling();
    resetFade->color = Colors::Black;
    Fade(0, 1.5f, 0.2f);
  }
  ShowTotals();
}

// Hands control from the car to the drone. A second press while the drone panel is active does
// nothing, so the car is not shut down twice.
void CarDashboard::DroneButton() {
  if (!droneControls || !PlayerController || droneControls->IsActiveSelf()) return;
  PlayerController->canControl = false;
  // The call is a toggle, so it is made only with the engine running or starting; otherwise it
  // would start a stopped engine.
  if (PlayerController->engineRunning || PlayerController->engineStarting) PlayerController->KillOrStartEngine();
  if (const Ref<Rigidbody> body = PlayerCar ? PlayerCar->Find<Rigidbody>() : nullptr) {
    body->velocity = body->angularVelocity = {};
  }
  inDroneMode = true;
  if (TwoWheelsToggle) TwoWheelsToggle->node.SetActive(false);
  // The car holds its control off while its driver flies.
  if (const Ref<NetworkedCar> own = PlayerCar ? PlayerCar->Find<NetworkedCar>() : nullptr) own->InDroneMode = true;
  // The panel comes alive after the car is stopped and the flags are set, so whatever wakes with
  // it finds the drone mode already in force.
  droneControls->SetActive(true);
  OnlineManager::LogEvent("Used_Drone");
}

void CarDashboard::InDrone(bool value) {
  inDroneMode = value;
  // The car's drive-mode switch is no use to a drone.
  if (TwoWheelsToggle) TwoWheelsToggle->node.SetActive(!value);
  if (const Ref<NetworkedCar> own = PlayerCar ? PlayerCar->Find<NetworkedCar>() : nullptr) own->InDroneMode = value;
  // TestDrive hides the reset button from the start, so coming back from the drone must not show
  // it there.
  if (resetCarButton && activeScene != "TestDrive") resetCarButton->node.SetActive(!value);
  if (value || !PlayerController) return;
  // Undoes what DroneButton did to the car on the way in: control returns and the engine runs
  // again.
  PlayerController->canControl = true;
  PlayerController->EnsureEngineRunning();
}

void CarDashboard::ChangeDroneCamera() {
  const Ref<DroneControl> panel = droneControls ? droneControls->Find<DroneControl>() : nullptr;
  Drone_Camera* camera = panel ? panel->CameraScript() : nullptr;
  if (!camera) return;
  // The field of view goes back to 60 before the switch, so a changed value is not carried into
  // the next mode. The overlay is then chosen from the mode just reached, so this has to follow
  // ChangeCameraMode.
  panel->droneCamera->fieldOfView = 60;
  camera->ChangeCameraMode();
  panel->ShowHideFPSuI(camera->cameraMode == Drone_Camera::CameraMode::firstPerson);
}

void CarDashboard::OnDestroy() {
  if (MediationAdvertismentsBase::Instance) MediationAdvertismentsBase::Instance->HideBanner();
}

// Binds the display to a car, and may be called again for another one. The controller is searched
// for in the children too; if none is found, the gauges stop updating.
void CarDashboard::SetPlayerCar(Node& car) {
  PlayerCar = car;
  PlayerController = car.FindInChildren<VKT_CarControllerV3>();
  if (CarCamera) {
    CarCamera->target = car;
    car.FindOrAdd<CarCameraFollow>().vktCam = CarCamera;
  }
  car.FindOrAdd<CarBurnout>();
  // Stops all of this component's routines, a pending reset or slow-motion countdown among them,
  // so that nothing belonging to an earlier car's event runs beside the new one.
  StopAllRoutines();
  StartEvent();
}

// Swaps the buttons between driving and walking. It remembers the state shown, which lets OnUpdate
// call it on a change instead of every frame.
void CarDashboard::ShowInCarButtons(bool inCar) {
  buttonsShownInCar_ = inCar;
  const std::shared_ptr<Sprite>& face = inCar ? carResetSprite : characterResetSprite;
  if (resetCarButton && resetCarButton->image && face) resetCarButton->image->sprite = face;
  for (const Ref<Button>& button : {changeCamera, HazardLights, Horn}) {
    if (button) button->node.SetActive(inCar);
  }
  // A passenger has no drone to launch: it flies from the wheel of the player's own parked car.
  if (droneButton) droneButton->node.SetActive(inCar && InCarWith.empty());
  // Entering the car must not bring back the drive-mode button while the drone is flying.
  if (TwoWheelsToggle) TwoWheelsToggle->node.SetActive(inCar && !inDroneMode);
}

void CarDashboard::OnUpdate() {
  if (buttonsShownInCar_ != InCar) ShowInCarButtons(InCar);
  if (!PlayerController) return;
  const VKT_CarControllerV3& car = *PlayerController;
  if (RPMLabel) RPMLabel->text = Whole(car.engineRPM);
  // At least two digits are shown, so 7 reads "07".
  if (KMHLabel) KMHLabel->text = fmt::format("{:02.0f}", std::round(car.speed));
  if (GearLabel) {
    // Gears count from 0 in the controller and from 1 on the dial. A change in progress shows "N"
    // whatever the direction, and any direction other than 1 shows "R".
    GearLabel->text = car.changingGear ? "N" : car.direction == 1 ? fmt::format("{}", car.currentGear + 1) : "R";
  }
  // The dial's arc covers 0.86 of the full circle image, so the top engine speed fills 0.86 and
  // half of it 0.43.
  if (RPMFill && car.maxEngineRPM > 0) RPMFill->fillAmount = car.engineRPM * 0.86f / car.maxEngineRPM;
  if (KMHNeedle) {
    const bool mph = VKT_Settings::Instance() && VKT_Settings::Instance()->units == VKT_Settings::Units::MPH;
    // One degree per unit of speed, turned negative to go clockwise: 100 km/h gives -100 degrees,
    // or -62 when the units are miles.
    KMHNeedle->node.SetLocalRotation(Euler(0, 0, -(mph ? car.speed * 0.62f : car.speed)));
  }
  if (RPMNeedle && BottomLeft && TopCenter) {
    const Ref<Node> track = BottomLeft->node.Parent();
    const Ref<UiRect> trackRect = track ? track->Find<UiRect>() : nullptr;
    // The needle slides along a track, so its path depends on the track's current width, read each
    // frame to follow layout changes.
    const float halfWidth = trackRect ? trackRect->LocalRect().Size().x / 2 : 0;
    const NeedlePose pose = RpmNeedlePose(car.engineRPM, car.maxEngineRPM, halfWidth, BottomLeft->position,
                                          BottomLeft->node.LocalEulerAngles().z, TopCenter->position.y);
    RPMNeedle->position = pose.position;
    RPMNeedle->node.SetLocalRotation(Euler(0, 0, pose.angle));
  }
  if (NOSNeedle) {
    NoSNeedleRotation = NitroNeedleRotation(car.NoS);
    NOSNeedle->node.SetLocalRotation(Euler(0, 0, -NoSNeedleRotation));
  }
  // The first 5 units of nitro do not show: with a capacity of 105, a level of 55 fills half the
  // bar. The test keeps the divisor above zero.
  if (NOSFill && car.nitrosCapacity > 5) NOSFill->fillAmount = (car.NoS - 5) / (car.nitrosCapacity - 5);
  if (BlueBack) {
    // Closes part of the remaining gap each frame, about a twelfth at 60 frames a second, so the
    // glow eases in and out instead of switching.
    BlueBack->color.a = Lerp(BlueBack->color.a, NitroGlowAlpha(car.boostInput, car.NoS), 5 * Time::Delta());
  }
  if (tafjeerWheel) {
    // The speed is in turns per second: 0.5 turns the wheel by 180 degrees each second. Being
    // below the controller test, it stands still until there is a car.
    tafjeerWheel->node.SetLocalRotation(tafjeerWheel->node.LocalRotation() *
                                        Euler(0, 0, -360 * tafjeerWheelSpeed * Time::Delta()));
  }
}

void CarDashboard::SetFire(bool active) {
  if (!tafjeerFire) return;
  const float alpha = active ? 1.f : 0.f;
  // The exact comparison holds because this method writes just 0 or 1, and it makes repeated calls
  // with the same state cheap.
  if (tafjeerFire->alpha == alpha) return;
  tafjeerFire->node.SetActive(true);
  tafjeerFire->alpha = alpha;
}

void CarDashboard::ShowTotals() {
  // The coin total is kept scrambled in memory and is decoded here just for display. Change it
  // through AddScrambled, never by plain arithmetic; flips and drift points are ordinary numbers.
  if (TotalCoinsText) TotalCoinsText->text = fmt::format("{}", Encryption::DecryptInt(totals.coins));
  if (TotalFlipsText) TotalFlipsText->text = fmt::format("{}", totals.flips);
  if (TotalDriftPointsText) TotalDriftPointsText->text = fmt::format("{}", totals.driftPoints);
}

void CarDashboard::AddCoins(int coins) {
  AddScrambled(totals.coins, coins);
  ShowTotals();
}

void CarDashboard::AddFlips(int flips) {
  totals.flips += flips;
  ShowTotals();
}

void CarDashboard::AddDriftPoints(int points) {
  totals.driftPoints += points;
  ShowTotals();
}

// No ShowTotals here, since this count is not among the three it draws.
void CarDashboard::AddEventCollectible() { AddScrambled(totals.eventCollectibles, 1); }

void CarDashboard::ShowTextAnimation(std::string text) {
  // The class name needs its namespace, because the member of the same name hides it inside this
  // class.
  tavix::TextEffect::Of(TextEffect).Play(*this, text, Color{0.699f, 0.9254f, 1, 1});
}

void CarDashboard::PlayerJoinedLeft(const std::string& playerName, bool joined) {
  if (!joinedLeftBackImage || !joinedLeftText) return;
  // A name is the player's own text: drawn as typed, turned for display when it is written right to left.
  const std::string english = playerName + (joined ? " has joined" : " has left");
  const std::string line = IsArabic() ? Arabic::ToDisplay(playerName + (joined ? " انضم للعبة" : " خرج من اللعبة"))
                                      : Arabic::ToDisplay(english, Digits::AsWritten, Direction::LeftToRight);
  joinedLeftBackImage->color = joined ? Color{0, 0.75f, 1, 1} : Color{1, 0.25f, 0, 1};
  joinedLeftText->text = line;
  UiRect& banner = joinedLeftBackImage->node.Get<UiRect>();
  const float parked = banner.size.x + 250;
  // The banner slides in over 0.2 s, stays for 2 s and slides back out. The image is tested again
  // in the continuation, as the scene may have closed in between.
  Animate(banner.position.x).To(0, 0.2f).With(Ease::OutSine).Then([this, parked] {
    if (!joinedLeftBackImage) return;
    Animate(joinedLeftBackImage->node.Get<UiRect>().position.x).To(parked, 0.2f).With(Ease::InSine).After(2);
  });
}

// Both sides share this path. The flag changes first, and it alone picks which delegate is raised;
// the argument tells listeners the side, true for the right.
void CarDashboard::ToggleMenu(bool isRight) {
  bool& open = isRight ? openRight : openLeft;
  const Ref<Node>& menu = isRight ? TopRightMenu : TopLeftMenu;
  open = !open;
  if (menu) menu->SetActive(open);
  (open ? openMenuDelegate : closeMenuDelegate).Raise(isRight);
}

void CarDashboard::TopLeftMenuToggle() { ToggleMenu(false); }
void CarDashboard::TopRightMenuToggle() { ToggleMenu(true); }

void CarDashboard::TopLeftMenuToggle(bool state) {
  if (state != openLeft) ToggleMenu(false);
}

void CarDashboard::TopRightMenuToggle(bool state) {
  // Inverted on purpose: the chase opens the right menu with false.
  if (state == openRight) ToggleMenu(true);
}

void CarDashboard::ShowDriveModeFace(const std::shared_ptr<Sprite>& face) {
  if (face && TwoWheelsToggle && TwoWheelsToggle->image) TwoWheelsToggle->image->sprite = face;
}

// Each mode sets both the two-wheels state and the handling, because the next press may come from
// any of them. Two wheels uses the drive handling, so leaving it for drift has to change both.
void CarDashboard::CycleDriveMode() {
  if (!PlayerController) return;
  wheelsMode = NextWheelsMode(wheelsMode);
  Ref<CarScoring> scoring = PlayerCar ? PlayerCar->FindInChildren<CarScoring>() : nullptr;
  switch (wheelsMode) {
    case WheelsMode::Drive:
      if (scoring) scoring->ToggleTwoWheels(false);
      PlayerController->DriveDriftSwitch(true);
      ShowTextAnimation(Translation::Get("Drive mode activated"));
      if (TwoWheelsLabel) TwoWheelsLabel->text = Translation::Get("Drive mode activated");
      ShowDriveModeFace(DriveModeSprite);
      break;
    case WheelsMode::TwoWheels:
      if (scoring) scoring->ToggleTwoWheels(true);
      PlayerController->DriveDriftSwitch(true);
      if (TwoWheelsLabel) TwoWheelsLabel->text = Translation::Get("Two Wheels ON");
      ShowDriveModeFace(TwoWheelsOtherSprite);
      break;
    case WheelsMode::Drift:
      if (scoring) scoring->ToggleTwoWheels(false);
      PlayerController->DriveDriftSwitch(false);
      ShowTextAnimation(Translation::Get("Drift mode activated"));
      if (TwoWheelsLabel) TwoWheelsLabel->text = Translation::Get("Drift mode activated");
      ShowDriveModeFace(DriftModeSprite);
      break;
  }
}

float CarDashboard::MasterDecibels(InGameVolume::Voice voice) {
  // Turns a linear volume into decibels with a natural logarithm: 1 gives 0 dB and 0.5 about -24
  // dB.
  return 35 * std::log(InGameVolume::Master(GameInstance::playerSettings.master, voice));
}

void CarDashboard::SetUpMicrophoneButton() {
  if (!MuteLocalButon) return;
  if (!Rooms::InRoom()) {
    // Outside a room there is nobody to talk to, so the volume takes no account of voice and the
    // button is left without a handler.
    AudioMixer::Main().Set("Master", MasterDecibels(InGameVolume::Voice::None));
    return;
  }
  if (slowMoButton && GameInstance::Instance && GameInstance::Instance->gameType == GameType::MODS) {
    // In the mods the slow motion goes, and the microphone takes its place in the menu.
    Node& button = MuteLocalButon->node;
    const Ref<Node> menu = slowMoButton->node.Parent();
    button.SetParent(menu, Keep::LocalPose);
    // Taking over the slot means copying the order as well as the anchors, pivot and position, so
    // the button lands in place whether or not the menu lays out its children.
    button.SetSiblingIndex(slowMoButton->node.SiblingIndex());
    const UiRect& from = slowMoButton->node.Get<UiRect>();
    UiRect& to = button.Get<UiRect>();
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.position = from.position;
    to.ignoresLayout = from.ignoresLayout;
  }
  const bool muted = Voice::IsMicrophoneMuted();
  if (MuteLocalButon->image) MuteLocalButon->image->color = muted ? MutedMicrophoneColor : Colors::White;
  AudioMixer::Main().Set("Master", MasterDecibels(muted ? InGameVolume::Voice::Muted : InGameVolume::Voice::Open));
  MuteLocalButon->onClick.Subscribe(this, [this] { ToggleMicrophone(); });
}

void CarDashboard::ToggleMicrophone() {
  // This is the state being switched to, the opposite of the current one; colour and volume below
  // both follow it.
  const bool muted = !Voice::IsMicrophoneMuted();
  Voice::SetMicrophoneMuted(muted);
  if (MuteLocalButon && MuteLocalButon->image) {
    MuteLocalButon->image->color = muted ? MutedMicrophoneColor : Colors::White;
  }
  Animate(AudioMixer::Main().Parameter("Master"))
      .To(MasterDecibels(muted ? InGameVolume::Voice::Muted : InGameVolume::Voice::Open), MicrophoneDuckSeconds)
      .With(Ease::InSine);
}

// Each press moves to the next slow-down factor, and a press at 8 or more returns to normal speed.
// The countdown ends slow motion through that same branch, so sound, time, fill and label are
// restored in one place.
void CarDashboard::SlowMotion() {
  if (Rooms::InRoom()) return;
  const auto pitch = [](float value) {
    if (DragAudioManager::instance) DragAudioManager::instance->MusicChangePitch(value);
  };
  const auto timeScale = [](float scale) { Time::SetScale(scale); };
  if (slowMo && slowMotionMultiplier >= 8) {
    if (frostImage) Animate(frostImage->color.a).To(0, 0.5f).With(Ease::OutSine);
    slowMotionMultiplier = 1;
    pitch(1);
    // The tween runs in real time, since it changes the very scale that would otherwise slow it
    // down.
    Animate<float>(Time::Scale(), timeScale).To(1, 0.5f).With(Ease::OutSine).InRealTime();
    slowMoCountDown = 0;
    countDown_.Stop();
    if (slowMoFill) Animate(slowMoFill->fillAmount).To(0, 0.5f);
    if (slowMoMultiplier) {
      slowMoMultiplier->text = "1x";
      slowMoMultiplier->node.SetActive(false);
    }
    slowMo = false;
    return;
  }
  slowMotionMultiplier = NextSlowMotionFactor(slowMotionMultiplier);
  if (slowMoMultiplier) {
    slowMoMultiplier->node.SetActive(true);
    slowMoMultiplier->text = fmt::format("{}x", slowMotionMultiplier);
  }
  slowMo = true;
  if (frostImage) Animate(frostImage->color.a).To(1, 0.2f);
  if (slowMoFill) Animate(slowMoFill->fillAmount).To(1, 0.2f);
  // Music and time slow by the same factor: at 4x both run at 0.25.
  pitch(1.f / static_cast<float>(slowMotionMultiplier));
  Animate<float>(Time::Scale(), timeScale)
      .To(1.f / static_cast<float>(slowMotionMultiplier), 0.2f)
      .With(Ease::OutSine)
      .InRealTime()
      .Then([this] {
        // A full countdown starts once the new speed is reached, replacing the one left from the
        // previous factor, so each step up refills the bar.
        slowMoCountDown = 1;
        countDown_.Stop();
        countDown_ = StartRoutine(SlowMotionCountDown());
      });
}

// Drains the bar from 1 to 0. Turning slow motion off by hand clears the flag, which ends the loop
// without a second switch-off.
Routine CarDashboard::SlowMotionCountDown() {
  float last = Time::RealNow();
  while (slowMo && slowMoCountDown > 0) {
    co_await NextPhysicsStep();
    const float now = Time::RealNow();
    // Real time is scaled back to game time, so a full bar lasts 5 game seconds at any factor: 10
    // real seconds at 2x and 40 at 8x.
    slowMoCountDown -= (now - last) * 0.2f * Time::Scale();
    last = now;
    if (slowMoFill) slowMoFill->fillAmount = slowMoCountDown;
  }
  if (slowMo) {
    // Forces the last factor so that SlowMotion takes its switch-off branch instead of stepping
    // on.
    slowMotionMultiplier = 8;
    SlowMotion();
  }
}

// Mind the order of the arguments: the delay comes before the length of the fade.
void CarDashboard::Fade(float to, float delay, float seconds) {
  if (!resetFade) return;
  Animate(resetFade->color.a).To(to, seconds).With(Ease::InOutSine).After(delay);
}

// Does nothing when already in the car, or when no driver is on record for this player, so callers
// need not check first.
void CarDashboard::GetBackIn() {
  if (InCar) return;
  const Ref<NetworkedCar> own = PlayerCar ? PlayerCar->Find<NetworkedCar>() : nullptr;
  const auto found = Characters.find(Rooms::InRoom() ? Rooms::LocalPlayer().userId : std::string());
  if (own && found != Characters.end() && found->second) own->GetIn(*found->second);
}

void CarDashboard::ResetButton() {
  const bool king = isKing && GameInstance::Instance && GameInstance::Instance->gameType == GameType::MODS;
  // The King is barred from teleporting even when no police car is after him; outside the mods the
  // flag has no effect.
  if (!king && ChasingCarsCount <= 0) {
    StartRoutine(ResetPlayer());
    return;
  }
  // Chased on foot: straight back into the car, which stays where it is.
  if (!InCar) {
    GetBackIn();
    return;
  }
  // A chased car or the King cannot teleport: it only hops, from a point under the car itself.
  Ref<Rigidbody> body = PlayerCar ? PlayerCar->FindInChildren<Rigidbody>() : nullptr;
  Ref<CarScoring> scoring = PlayerCar ? PlayerCar->FindInChildren<CarScoring>() : nullptr;
  // The hop needs wheels on the ground, so it cannot be chained in the air, and a speed of at most
  // 5 m/s, compared squared as 25.
  if (!body || !scoring || !scoring->IsTouchingGround || LengthSquared(body->velocity) > 25) return;
  // The push lands up to 0.25 m ahead of or behind the car's origin, so the hop also tips it a
  // little, differently each time. As a velocity change it works the same for a light or a heavy
  // car.
  const float along = Random().Range(-0.25f, 0.25f);
  body->AddForceAtPosition(Vec3(0, 5, 0), body->node.Position() + body->node.Rotation() * Vec3(0, 0, along),
                           ForceMode::VelocityChange);
}

Routine CarDashboard::ResetPlayer() {
  if (resetFade) {
    Fade(1, 0, 0.2f);
    // Waits for the screen to be fully dark, so the jump is not seen. The last fade holds the dark
    // for another second while the car settles.
    co_await Seconds(0.2f);
  }
  // From the pavement, into the car first: the car and its driver go to the spawn point together.
  GetBackIn();
  if (GameManager::Instance) GameManager::Instance->ResetPlayer();
  Fade(0, 1, 0.2f);
}

void CarDashboard::Exit() {
  if (!leaveRoomQuestion) return BackToMenu();
  // An open question is left alone, so repeated presses do not stack up several back actions.
  if (leaveRoomQuestion->IsActiveSelf()) return;
  leaveRoomQuestion->SetActive(true);
  // Going back closes the question, which is how the stay button works: it calls BackManager::Back
  // rather than hiding the panel itself.
  BackManager::RegisterBack(Callback(this, [this] {
    if (leaveRoomQuestion) leaveRoomQuestion->SetActive(false);
  }));
}

void CarDashboard::BackToMenu() {
  // However often it is pressed, the play is banked once.
  if (banked_) return;
  banked_ = true;
  // Read before disconnecting, because it decides who loads the menu: the disconnected event if
  // there was a connection, the last line of this method if not. Asking again at the end could
  // find the connection already closed and load the menu twice.
  const bool connected = Rooms::IsConnected();
  if (connected) {
    // Subscribed before the disconnect is requested, so the event cannot slip past.
    Rooms::Events().disconnected.Subscribe(this, [this](DisconnectCause) { GoToMenuScene(); });
    Rooms::Disconnect();
  }
  if (DragAudioManager::instance) DragAudioManager::instance->MusicChangePitch(1);
  // The time scale is global and would outlast the scene, leaving the menu slowed if the player
  // quits in slow motion.
  Time::SetScale(1);
  if (GameInstance::playerStats) {
    // The totals are added to the stats and saved here, before any path to the menu from this
    // method's end.
    BankPlayTotals(*GameInstance::playerStats, totals);
    GameInstance::SaveStats();
  }
  GameInstance::disconnectedIntentionally = true;
  if (activeScene != "TestDrive" && GameInstance::Instance) {
    if (GameInstance::Instance->gameType == GameType::MODS) {
      OnlineManager::LogEvent("Left_Room", {{"GameType", "MODs"}, {"FinishedMatch", "false"}});
    } else if (GameInstance::Instance->gameType == GameType::OPEN_WORLD) {
      OnlineManager::LogEvent("Left_Room", "GameType", "OpenWorld");
    }
  }
  if (!connected) GoToMenuScene();
}

void CarDashboard::GoToMenuScene() {
  const auto load = [] {
    // Started straight into a map, the game has no loading overlay: the menu then loads on its own.
    if (LoadingOverlay::Instance) {
      LoadingOverlay::LoadScene("MainMenu");
    } else {
      Scene::Load("MainMenu");
    }
  };
  if (MediationAdvertismentsBase::Instance) {
    // The menu loads from the callback, after the advertisement has had its turn; without an ad
    // service it loads at once.
    MediationAdvertismentsBase::Instance->ShowInterstitial(Callback(this, load));
  } else {
    load();
  }
}

}  // namespace tavix
