/*
 * Prints one car's live figures as two text panels and three bars, while the local player drives
 * it. The car's figures come through the controller looked up on waking. Each frame first decides
 * whether to show anything, builds the canvas the first time it is wanted, and from then on
 * switches that same canvas on and off. The text is put together anew on each shown frame by small
 * helpers that append one labelled line at a time.
 */
#include "game/vehicle/telemetry/vkt_telemetry.h"

#include <fmt/format.h>

#include <cmath>

#include "game/vehicle/input/driving_hud.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/input.h"

namespace tavix {
namespace {

/// Readings are shown rounded up to whole numbers.
int Up(float value) { return static_cast<int>(std::ceil(value)); }

// Whether an assist is stepping in at this moment, while OnOff tells whether it is enabled at all:
// "ABS: On. Current State: Safe" is an enabled assist that is not acting.
const char* State(bool acting) { return acting ? "Engaged" : "Safe"; }

const char* OnOff(bool on) { return on ? "On" : "Off"; }

void Line(std::string& text, std::string_view label, const std::string& value) {
  text += label;
  // A label that does not end in its own separator is kept apart from its reading by a space.
  if (!label.empty() && label.back() != ' ') text += ' ';
  text += value;
  text += '\n';
}

// Rounding up swallows fractions: a volume of 0.2 reads 1, and a tilt of -0.4 reads 0.
void Line(std::string& text, std::string_view label, float value) { Line(text, label, std::to_string(Up(value))); }

/// The controller's own engine loops, silent where a made note takes their place.
void SoundLines(std::string& text, std::string_view name, const Ref<AudioSource>& source) {
  // An absent source drops both of its lines, so the panel gets shorter instead of showing zeros.
  if (!source) return;
  Line(text, fmt::format("Engine Sound {} Volume: ", name), source->volume);
  Line(text, fmt::format("Engine Sound {} Pitch: ", name), source->pitch);
}

}  // namespace

void VKT_Telemetry::OnWake() { car_ = node.Find<VKT_CarControllerV3>(); }

// OnUpdate asks this every frame, so the panels follow the setting and canControl as they change.
bool VKT_Telemetry::Shown() const {
  const VKT_Settings* settings = VKT_Settings::Instance();
  // Only the car in the player's hands: police, computer drivers and other players' cars are not read out.
  return settings && settings->useTelemetry && car_ && car_->canControl && !car_->AIController;
}

std::string VKT_Telemetry::EngineText() const {
  if (!car_) return {};
  const VKT_CarControllerV3& car = *car_;
  const bool mph = VKT_Settings::Instance()->units == VKT_Settings::Units::MPH;
  const Vec3 tilt = Input::Tilt();
  std::string text;
  Line(text, "Engine RPM : ", car.engineRPM);
  Line(text, "Engine Running : ", car.engineRunning ? "Running" : "Stopped");
  // The value is empty while the starter is idle, but the line stays, so the lines below keep
  // their places.
  Line(text, "Engine Starter : ", car.engineStarting ? "Starting" : "");
  SoundLines(text, "On", car.engineSoundOn);
  SoundLines(text, "Off", car.engineSoundOff);
  // The controller's speed is in km/h: 90 becomes 55.8 and reads 56 in miles. This label ends in a
  // bracket, so Line adds the space.
  Line(text, std::string("Speed ") + (mph ? "(MP/H)" : "(KM/H)"), mph ? car.speed * 0.62f : car.speed);
  // Read from the front left wheel alone, as its last physics step stored it; 0 when the car has
  // no such wheel.
  Line(text, "Steer Angle : ", car.FrontLeftWheelCollider ? car.FrontLeftWheelCollider->steerAngle : 0.f);
  Line(text, "Automatic Shifting : ", car.automaticGear ? "Automatic" : "Manual");
  Line(text, "Gear No : ", DrivingHud::GearText(car));
  Line(text, "Mobile Horizontal Tilt : ", tilt.x);
  Line(text, "Mobile Vertical Tilt : ", tilt.y);
  Line(text, "WCSpeed: ", car.RearWheelSpeed());
  Line(text, "UnderSteer: ", car.underSteering ? "Yes" : "No");
  Line(text, "OverSteer: ", car.overSteering ? "Yes" : "No");
  // The tyre's working curve, whereas WheelsText reads the physics wheel. The two agree once
  // SetFrictionCurves has pushed the curve across.
  const float grip = car.FrontLeftWheelCollider ? car.FrontLeftWheelCollider->sidewaysFrictionCurve.stiffness : 0;
  Line(text, "Ground Grip : ", grip);
  Line(text, fmt::format("ABS: {}. Current State: ", OnOff(car.ABS)), State(car.ABSAct));
  Line(text, fmt::format("TCS: {}. Current State: ", OnOff(car.TCS)), State(car.TCSAct));
  Line(text, fmt::format("ESP: {}. Current State: ", OnOff(car.ESP)), State(car.ESPAct));
  return text;
}

std::string VKT_Telemetry::WheelsText() const {
  if (!car_) return {};
  const VKT_CarControllerV3& car = *car_;
  const std::pair<const char*, Ref<VKT_WheelCollider>> wheels[] = {{"Front Left", car.FrontLeftWheelCollider},
                                                                   {"Front Right", car.FrontRightWheelCollider},
                                                                   {"Rear Left", car.RearLeftWheelCollider},
                                                                   {"Rear Right", car.RearRightWheelCollider}};
  std::string text;
  for (const auto& [name, wheel] : wheels) {
    // A missing wheel loses its six lines and the others move up.
    if (!wheel) continue;
    const WheelCollider& physics = wheel->Physics();
    Line(text, fmt::format("{} Wheel RPM : ", name), wheel->rpm);
    Line(text, fmt::format("{} Wheel Torque : ", name), physics.motorTorque);
    Line(text, fmt::format("{} Wheel brake : ", name), physics.brakeTorque);
    Line(text, fmt::format("{} Wheel Force : ", name), wheel->hit.force);
    Line(text, fmt::format("{} Wheel Sideways Grip : ", name), physics.sidewaysFriction.stiffness);
    Line(text, fmt::format("{} Wheel Forward Grip : ", name), physics.forwardFriction.stiffness);
  }
  return text;
}

// Index 0 is gas, 1 is brake and any other value is the clutch. Build lists its colours in the
// same order, so the two must change together.
float VKT_Telemetry::Bar(int which) const {
  if (!car_) return 0;
  switch (which) {
    case 0:
      return Clamp01(car_->_gasInput());
    case 1:
      return Clamp01(car_->_brakeInput());
    default:
      return Clamp01(car_->clutchInput);
  }
}

void VKT_Telemetry::Build() {
  Canvas& canvas = node.AddChild("Telemetry").Add<Canvas>();
  canvas.sortOrder = 50;
  canvas_ = canvas;
  const auto panel = [&](const char* name, float x, float height) -> Text& {
    Image& box = canvas.node.AddChild(name).Add<Image>();
    box.color = Color(0.2f, 0.2f, 0.2f, 0.75f);
    box.blocksPointer = false;
    // Placed from the top left corner, with y counted upwards: -12 is 12 units below the top edge.
    box.rect.Place({0, 1}, {x, -12}, {250, height});
    Text& text = box.node.AddChild("Readings").Add<Text>();
    text.style.size = 11.5f;
    text.align = Align::Left;
    text.verticalAlign = VerticalAlign::Top;
    text.color = Colors::White;
    text.rect.SetOffsets({8, 8}, {-8, -8});
    return text;
  };
  // Heights go with the number of lines: 20 here with both engine sounds present, 24 for four
  // wheels. Four more lines take 60 units more, about 15 each, so an added reading needs a taller
  // box.
  engine_ = panel("Engine", 12, 305);
  wheels_ = panel("Wheels", 268, 365);
  // Gas, brake and clutch, filling upwards.
  const Color colors[3] = {Color(0.2f, 0.85f, 0.3f), Color(0.9f, 0.2f, 0.2f), Color(0.25f, 0.45f, 1)};
  for (int i = 0; i < 3; ++i) {
    Image& back = canvas.node.AddChild("Bar").Add<Image>();
    back.color = Color(0.2f, 0.2f, 0.2f, 0.75f);
    back.blocksPointer = false;
    // The panels end at 268 + 250 = 518. The bars start at 526, 552 and 578, each 20 wide with a
    // gap of 6.
    back.rect.Place({0, 1}, {526.f + i * 26, -12}, {20, 160});
    Image& fill = back.node.AddChild("Fill").Add<Image>();
    fill.color = colors[i];
    fill.blocksPointer = false;
    fill.fill = Image::Fill::FromBottom;
    bars_[i] = fill;
  }
}

void VKT_Telemetry::OnUpdate() {
  const bool shown = Shown();
  // Nothing is created for a car that is never shown. Past this block the canvas, both texts and
  // all three bars exist, which the lines below rely on.
  if (!canvas_) {
    if (!shown) return;
    Build();
  }
  // Comes before the early return, since a canvas already built must also be switched off when the
  // car stops being shown.
  canvas_->SetEnabled(shown);
  if (!shown) return;
  engine_->text = EngineText();
  wheels_->text = WheelsText();
  for (int i = 0; i < 3; ++i) bars_[i]->fillAmount = Bar(i);
}

}  // namespace tavix
