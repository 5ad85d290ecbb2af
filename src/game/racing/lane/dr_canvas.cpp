/*
 * Shows the player's lane-race car on the HUD and passes button presses back to it. Waking hides
 * the shift buttons and starts waiting for the car's gauge; SetCar connects the car, and StartRace
 * shows the shift buttons. While a car is connected, each frame copies gear, nitro, revs and speed
 * out of its controller, then watches its heading and resets it if it stays turned away. GameOver
 * and BackToMenu close the screen.
 */
#include "game/racing/lane/dr_canvas.h"

#include <algorithm>

#include "game/playscene/game_manager.h"
#include "game/playscene/hud/text_effect.h"
#include "game/racing/drag/rpm_locator.h"
#include "game/racing/lane/dr_car.h"
#include "game/racing/lane/game_over_ui.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/store/ad_service.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/input/vkt_ui_controller.h"
#include "platform/log.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace tavix {
namespace {

const Color TooLateColor{1, 0, 0, 1};
const Color PerfectColor = Color::Hex(0x0F962C);
const Color GoodColor = Color::Hex(0x2173D1);
const Color EarlyColor{1, 1, 1, 1};

// Uses the bands that score a shift, so the bar heads for green while a shift would pay 50.
Color BandColor(float rpm, float maxRpm) {
  switch (DR_Car::GetShiftQuality(rpm, maxRpm)) {
    case ShiftQuality::TooLate:
      return TooLateColor;
    case ShiftQuality::PerfectShift:
      return PerfectColor;
    case ShiftQuality::GoodShift:
      return GoodColor;
    case ShiftQuality::TooEarly:
      break;
  }
  return EarlyColor;
}

void Show(const Ref<Button>& button, bool on) {
  if (button) button->node.SetActive(on);
}

}  // namespace

void DR_Canvas::OnWake() {
  Instance = *this;
  if (gas) gas->node.SetActive(true);
  Show(shiftUp, false);
  Show(shiftDown, false);
  if (resetButton) resetButton->onClick.Subscribe(this, [this] { ResetCar(); });
  StartRoutine(TakeGauge());
}

void DR_Canvas::OnDestroy() {
  // Another canvas may have woken before this one goes, and its entry must stay.
  if (Instance.Get() == this) Instance = nullptr;
}

Routine DR_Canvas::TakeGauge() {
  co_await Until([] { return static_cast<bool>(GameManager::playerCar()); });
  // The car creates its gauge late in its own set-up, so it is awaited separately. If the car
  // vanishes meanwhile, this wait ends too and the check below gives up.
  co_await Until([] {
    const Ref<DR_Car> car = GameManager::playerCar();
    return !car || car->speedometer;
  });
  const Ref<DR_Car> player = GameManager::playerCar();
  if (!player || !player->speedometer) co_return;
  speedText = player->speedometer->uispeed;
  rpmBar = player->speedometer->uiRPM;
  NOSBar = player->speedometer->uiNOS;
}

void DR_Canvas::SetCar(DR_Car& player) {
  car = player;
  if (shiftUp)
    shiftUp->onClick.Subscribe(this, [this] {
      if (car) car->ShiftUp();
    });
  if (shiftDown)
    shiftDown->onClick.Subscribe(this, [this] {
      if (car) car->ShiftDown();
    });
}

void DR_Canvas::StartRace() {
  // With the gas pedal chosen in the options, the driver keeps it.
  if (gas && !GameInstance::playerSettings.gasPedal) gas->node.SetActive(false);
  Show(shiftUp, true);
  Show(shiftDown, true);
}

void DR_Canvas::OnUpdate() {
  if (!car || !car->carController) return;
  const VKT_CarControllerV3& c = *car->carController;
  if (currentGear) currentGear->text = std::to_string(c.currentGear + 1);
  // A capacity of 0 would divide by zero, so the bar then stays empty.
  if (NOSBar) NOSBar->fillAmount = c.nitrosCapacity > 0 ? std::clamp(c.NoS / c.nitrosCapacity, 0.f, 1.f) : 0;
  if (rpmBar) {
    rpmBar->fillAmount = c.maxEngineRPM > 0 ? std::clamp(c.engineRPM / c.maxEngineRPM, 0.f, 1.f) : 0;
    // Moves a fifth of the way to the band's colour each frame, so the bar blends instead of
    // jumping.
    rpmBar->color = Lerp(rpmBar->color, BandColor(c.engineRPM, c.maxEngineRPM), 0.2f);
  }
  if (speedText) speedText->text = std::to_string(static_cast<int>(c.speed));
  ResetCheck();
}

void DR_Canvas::ResetCheck() {
  const SplineFollower* follower = car->splineFollower.Get();
  bool offRoad = false;
  // A crash has its own reset in DR_Car, so the heading is not judged during it.
  if (!car->didCrash && follower && follower->spline) {
    const Vec3 road = follower->spline->Direction(follower->currentPoint, follower->reverse);
    // The cosine limit of 0.1 means more than about 84 degrees away from the road's direction.
    offRoad = glm::dot(glm::normalize(car->node.Forward()), road) < 0.1f;
  }
  Show(resetButton, offRoad);
  if (offRoad && !reseting) {
    // Each time the car turns away it gets a fresh 4 s.
    resetTimeOutRoutine_ = StartRoutine(ResetTimeOut());
    reseting = true;
  } else if (!offRoad && reseting) {
    resetTimeOutRoutine_.Stop();
    reseting = false;
  }
}

// Stopped by ResetCheck if the car turns back in time. Clearing the flag at the end lets a car
// that still points away start another 4 s.
Routine DR_Canvas::ResetTimeOut() {
  co_await RealSeconds(4);
  ResetCar();
  reseting = false;
}

// The +50 and +25 are just text; DR_Car::ShiftUp adds the points, so the two must change together.
void DR_Canvas::ChangeGearUI(float currentRPM, float maxRPM) {
  switch (DR_Car::GetShiftQuality(currentRPM, maxRPM)) {
    case ShiftQuality::TooLate:
      GearTextAnimation(Translation::Get("too late"), "", false);
      break;
    case ShiftQuality::PerfectShift:
      GearTextAnimation(Translation::Get("perfect"), "+50", false);
      break;
    case ShiftQuality::GoodShift:
      GearTextAnimation(Translation::Get("good"), "+25", false);
      break;
    case ShiftQuality::TooEarly:
      GearTextAnimation(Translation::Get("too early"), "", false);
      break;
  }
}

void DR_Canvas::GearTextAnimation(const std::string& main, const std::string& score, bool flipArrows) {
  TextEffect::Of(shiftEffect)
      .Play(*this, main, flipArrows ? Color{1, 0, 0, 1} : Color::Hex(0xB2ECFF), score, flipArrows);
}

void DR_Canvas::CrashTextEffect() { GearTextAnimation(Translation::Get("crashed"), "", true); }

void DR_Canvas::ScoreEffect(const std::string& message, int score) {
  for (const auto& [text, said] :
       {std::pair{scoreMessage, message}, std::pair{scorePlus, "+" + std::to_string(score)}}) {
    if (!text) continue;
    text->node.SetActive(true);
    text->text = said;
    text->color.a = 0;
    Animate(text->color.a).To(1, 1);
    // The fade-out waits for the fade-in, so the text is gone 2 s after it appears.
    Animate(text->color.a).To(0, 1).After(1);
  }
}

void DR_Canvas::GameOver() {
  if (quitMenu) quitMenu->SetActive(false);
  if (hudObj) hudObj->SetActive(false);
  if (gameOverObj)
    if (const Ref<GameOverUI> board = gameOverObj->FindInChildren<GameOverUI>(Search::All)) board->Show();
  if (const Ref<VKT_Camera> camera = Scene::Find<VKT_Camera>()) {
    Animate(camera->TPSDistance).To(30, 1);
    Animate(camera->TPSHeight).To(12, 1);
  }
}

void DR_Canvas::ResetCar() {
  Log::Info("Canvas reset");
  if (car && car->carController) car->carController->DuvaZudoResetCar();
}

void DR_Canvas::BackToMenu() {
  // A second press would otherwise ask for the advert and the menu again.
  if (leaving_) return;
  leaving_ = true;
  // Set before the disconnect, so that whatever reacts to it finds the flag already true.
  GameInstance::disconnectedIntentionally = true;
  if (Rooms::IsConnected()) Rooms::Disconnect();
  // Handed to the advert as its callback, or run at once when there is no ad service.
  const auto toMenu = [] { LoadingOverlay::LoadScene("MainMenu"); };
  if (MediationAdvertismentsBase::Instance) {
    MediationAdvertismentsBase::Instance->ShowInterstitial({this, toMenu});
  } else {
    toMenu();
  }
}

}  // namespace tavix
