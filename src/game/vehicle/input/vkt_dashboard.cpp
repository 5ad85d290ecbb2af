/*
 * Shows a car's state on gauges, lamps and labels, and lets on-screen buttons change it.
 * VKT_DashboardInputs copies the values of its bound car and turns the needles each frame, while
 * the display rewrites its labels and lamps on a short timer. Each button tints itself by the
 * state it governs and changes that state when clicked. DashboardCar supplies the car to the
 * display and to the button's tint. VKT_DashboardColors works apart from them and tints the HUD
 * images from three sliders.
 */
#include "game/vehicle/input/vkt_dashboard.h"

#include <cmath>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tavix {
namespace {

constexpr Color Off{0.5f, 0.5f, 0.5f, 1}, On{1, 1, 1, 1};

// A gauge without a needle is skipped. The angle is negated, so 90 becomes a turn of -90 about z.
void Turn(const Ref<Node>& needle, float degrees) {
  if (needle) needle->SetLocalRotation(Euler(0, 0, -degrees));
}

void Light(const Ref<Image>& lamp, bool lit, Color colour) {
  if (lamp) lamp->color = lit ? colour : Color{1, 1, 1, 0.25f};
}

bool IndicatorLit(const VKT_CarControllerV3& car, VKT_CarControllerV3::IndicatorsOn side) {
  using Side = VKT_CarControllerV3::IndicatorsOn;
  // Lit for the first half of each second of the timer: 2.3 leaves 0.3 and is lit, 2.7 leaves 0.7
  // and is dark.
  const bool blinking = std::fmod(car.indicatorTimer, 1.f) < 0.5f;
  return blinking && (car.indicatorsOn == side || car.indicatorsOn == Side::All);
}

}  // namespace

// A bound car wins whatever its state. Otherwise the first car found that can be controlled and is
// not driven by the AI is taken. The result is null when there is none, so callers must test it.
VKT_CarControllerV3* DashboardCar(const Ref<VKT_CarControllerV3>& bound) {
  if (bound) return bound.Get();
  for (const Ref<VKT_CarControllerV3>& car : Scene::FindAll<VKT_CarControllerV3>()) {
    if (car->canControl && !car->AIController) return car.Get();
  }
  return nullptr;
}

void VKT_DashboardInputs::OnUpdate() {
  const VKT_Settings* settings = VKT_Settings::Instance();
  if (settings && settings->uiType == VKT_Settings::UIType::None) {
    node.SetActive(false);
    return;
  }
  const VKT_CarControllerV3* shown = car.Get();
  if (!shown) return;
  RPM = shown->engineRPM;
  KMH = shown->speed;
  Gear = shown->currentGear;
  changingGear = shown->changingGear;
  NGear = shown->changingGear;
  ABS = shown->ABSAct;
  ESP = shown->ESPAct;
  Park = shown->handbrakeInput > 0.1f;
  Headlights = shown->lowBeamHeadLightsOn || shown->highBeamHeadLightsOn;
  turboBoost = shown->turboBoost;
  NoS = shown->NoS;
  Turn(RPMNeedle, RPMAngle(RPM));
  Turn(KMHNeedle, SpeedAngle(KMH, settings && settings->units == VKT_Settings::Units::MPH));
  if (turboGauge) turboGauge->SetActive(shown->useTurbo);
  Turn(turboNeedle, GaugeAngle(turboBoost, 30));
  if (NoSGauge) NoSGauge->SetActive(shown->useNOS);
  Turn(NoSNeedle, GaugeAngle(NoS, 100));
}

void VKT_UIDashboardButton::OnStart() {
  if (!image) image = Find<Image>();
  if (const Ref<Button> button = Find<Button>()) button->onClick.Subscribe(this, [this] { Press(); });
}

bool VKT_UIDashboardButton::IsOn(const VKT_CarControllerV3& car) const {
  using Side = VKT_CarControllerV3::IndicatorsOn;
  switch (buttonType) {
    case ButtonType::Start:
      // A starting engine counts as on, so the button lights before the engine runs.
      return car.engineRunning || car.engineStarting;
    case ButtonType::ABS:
      return car.ABS;
    case ButtonType::ESP:
      return car.ESP;
    case ButtonType::TCS:
      return car.TCS;
    case ButtonType::Headlights:
      return car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn;
    case ButtonType::LeftIndicator:
      return car.indicatorsOn == Side::Left;
    case ButtonType::RightIndicator:
      return car.indicatorsOn == Side::Right;
    case ButtonType::Gear:
      return car.direction == gearDirection;
  }
  return false;
}

// A click acts on each car that can be controlled and is not driven by the AI, whereas the
// button's colour follows the first such car.
void VKT_UIDashboardButton::Press() {
  using Side = VKT_CarControllerV3::IndicatorsOn;
  for (const Ref<VKT_CarControllerV3>& found : Scene::FindAll<VKT_CarControllerV3>()) {
    VKT_CarControllerV3& car = *found;
    if (!car.canControl || car.AIController) continue;
    switch (buttonType) {
      case ButtonType::Start:
        car.KillOrStartEngine();
        break;
      case ButtonType::ABS:
        car.ABS = !car.ABS;
        break;
      case ButtonType::ESP:
        car.ESP = !car.ESP;
        break;
      case ButtonType::TCS:
        car.TCS = !car.TCS;
        break;
      case ButtonType::Headlights:
        // Off, low beam, low and high beam, off.
        if (!car.lowBeamHeadLightsOn) {
          car.lowBeamHeadLightsOn = true;
        } else if (!car.highBeamHeadLightsOn) {
          car.highBeamHeadLightsOn = true;
        } else {
          car.lowBeamHeadLightsOn = car.highBeamHeadLightsOn = false;
        }
        break;
      case ButtonType::LeftIndicator:
      case ButtonType::RightIndicator: {
        const Side side = buttonType == ButtonType::LeftIndicator ? Side::Left : Side::Right;
        // Pressing the side that is on switches it off. Pressing the other side, or either one
        // while All is set, leaves just the pressed side on.
        car.indicatorsOn = car.indicatorsOn == side ? Side::Off : side;
        break;
      }
      case ButtonType::Gear:
        // ChangingGear takes -1 for reverse and 0 for first, so the forward button always asks for
        // first. Nothing starts when the car already has that direction or is in the middle of a
        // shift.
        if (car.direction != gearDirection && !car.changingGear) {
          car.StartRoutine(car.ChangingGear(gearDirection == -1 ? -1 : 0, false));
        }
        break;
    }
  }
}

void VKT_UIDashboardButton::OnUpdate() {
  if (!image) return;
  // Nothing is bound here, so the scene is searched each frame and a change of car shows at once.
  const VKT_CarControllerV3* car = DashboardCar(nullptr);
  image->color = car && IsOn(*car) ? On : Off;
}

std::string VKT_UIDashboardDisplay::GearText(const VKT_CarControllerV3& car) {
  // The shift is tested first, so a car changing gear in reverse shows N and not R.
  if (car.changingGear) return "N";
  if (car.direction == -1) return "R";
  return std::to_string(car.currentGear + 1);
}

void VKT_UIDashboardDisplay::OnUpdate() {
  timer_ += Time::Delta();
  // Limits the text building to 25 times a second at most. At 60 frames a second two frames make
  // 0.033 s, so it runs on every third.
  if (timer_ < 0.04f) return;
  timer_ = 0;
  if (const VKT_CarControllerV3* shown = DashboardCar(car)) Show(*shown);
}

void VKT_UIDashboardDisplay::Show(const VKT_CarControllerV3& shown) {
  using Side = VKT_CarControllerV3::IndicatorsOn;
  const VKT_Settings* settings = VKT_Settings::Instance();
  const bool mph = settings && settings->units == VKT_Settings::Units::MPH;
  // Rounded before the cast, which would otherwise cut 6999.6 down to 6999.
  if (RPMLabel) RPMLabel->text = std::to_string(static_cast<int>(std::round(shown.engineRPM)));
  if (KMHLabel) {
    // 100 km/h reads as 62 MPH.
    const float speed = mph ? shown.speed * 0.62f : shown.speed;
    KMHLabel->text = std::to_string(static_cast<int>(std::round(speed))) + (mph ? " MPH" : " KMH");
  }
  if (GearLabel) GearLabel->text = GearText(shown);
  const Color amber{1, 0.65f, 0, 1}, red{1, 0.2f, 0.2f, 1}, green{0.2f, 1, 0.3f, 1}, blue{0.3f, 0.6f, 1, 1};
  Light(ABS, shown.ABSAct, amber);
  Light(ESP, shown.ESPAct, amber);
  Light(Park, shown.handbrakeInput > 0.1f, red);
  // The high beam decides the colour, so blue also stands for both beams together and green means
  // the low beam alone.
  Light(Headlights, shown.lowBeamHeadLightsOn || shown.highBeamHeadLightsOn, shown.highBeamHeadLightsOn ? blue : green);
  Light(leftIndicator, IndicatorLit(shown, Side::Left), green);
  Light(rightIndicator, IndicatorLit(shown, Side::Right), green);
}

void VKT_DashboardColors::OnStart() {
  for (const Ref<Slider>& slider : {hudRed, hudGreen, hudBlue}) {
    if (slider) slider->onChanged.Subscribe(this, [this](float) { Tint(); });
  }
  // Applies the sliders' starting values, since the handlers run only once a slider is moved.
  Tint();
}

void VKT_DashboardColors::Tint() {
  // A missing slider counts as 1, which leaves its channel at full strength. Each image keeps its
  // own alpha.
  const auto channel = [](const Ref<Slider>& slider) { return slider ? slider->Value() : 1.f; };
  for (const Ref<Image>& hud : huds) {
    if (hud) hud->color = Color{channel(hudRed), channel(hudGreen), channel(hudBlue), hud->color.a};
  }
}

}  // namespace tavix
