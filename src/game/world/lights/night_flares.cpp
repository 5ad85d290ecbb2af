/*
 * Dims flares by their distance from the camera and turns lasers and spotlights. Flares unsuited
 * to the detail level or the time of day remove themselves at start; the rest are set up there and
 * adjusted on each update. Lasers take another path: their brightness stays fixed and a routine
 * turns them. Handlers and traffic cars each keep the camera they found through CurrentCamera,
 * while the spotlight needs none and moves in physics steps.
 */
#include "game/world/lights/night_flares.h"

#include <cmath>

#include "game/playscene/game_manager.h"
#include "game/shell/game_instance.h"
#include "platform/camera.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tavix {
namespace {

bool ByDay() { return GameInstance::gameSettings.gameTime == GameTime::Day; }

}  // namespace

// `held` is the caller's cache: it is replaced once its camera is gone or no longer running. The
// result can be null, so callers check it.
Ref<Camera> CurrentCamera(Ref<Camera>& held) {
  if (held && held->IsRunning()) return held;
  held = Camera::OnScreen();
  return held;
}

// With a peak of 0.3, a flare 125 m away gets 0.15, or 0.225 in the drag race.
float NightFlaresHandler::Brightness(float distance, float peak, bool dragRace) {
  return Lerp(peak, 0.f, distance / (dragRace ? 500.f : 250.f));
}

void NightFlaresHandler::OnStart() {
  if (GameInstance::playerSettings.levelOfDetail == PlayerSettings::LevelOfDetail::Low || (nightOnly && ByDay())) {
    Destroy();
    return;
  }
  if (customFlare) {
    Flare& made = node.FindOrAdd<Flare>();
    made.style = *customFlare;
    made.color = flareColor;
    made.radius = flareRadius;
    // Lasers keep this 0.5 because OnUpdate skips them; other flares stay dark until their first
    // update.
    made.brightness = isLaser ? 0.5f : 0;
    flare_ = made;
  }
  burnOutStage_ = Scene::Name() == "Tafjeer";
  duvaZudo_ = GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE;
  if (isLaser) {
    const Vec3 at = node.Position();
    // The tilt axis follows from the laser's place in the world: at (3, 0, 40) it tilts about x,
    // at (40, 0, 3) about z.
    rotateOnX_ = std::abs(at.x) < std::abs(at.z);
    RandomGenerator& dice = Random();
    node.SetLocalRotation(Euler(rotateOnX_ ? dice.Range(-100.f, -70.f) : 0, dice.Range(-45.f, 45.f),
                                rotateOnX_ ? 0 : dice.Range(70.f, 100.f)));
    StartRoutine(Sweep());
  }
}

Routine NightFlaresHandler::Sweep() {
  RandomGenerator& dice = Random();
  while (true) {
    const Quat to = Euler(rotateOnX_ ? dice.Range(-100.f, -90.f) : 0, dice.Range(-45.f, 45.f),
                          rotateOnX_ ? 0 : dice.Range(90.f, 100.f));
    // Awaiting the turn lets one sweep finish before the next target is drawn, so the loop yields
    // between frames and the laser never jumps.
    co_await Animate(Property<Quat>{this, [this] { return node.LocalRotation(); },
                                    [this](Quat turn) { node.SetLocalRotation(turn); }})
        .To(to, dice.Range(0.5f, 2.f))
        .With(Ease::InOutSine);
  }
}

void NightFlaresHandler::OnUpdate() {
  if (isLaser || !flare_) return;
  const Ref<Camera> camera = CurrentCamera(camera_);
  if (!camera) return;
  const float peak = burnOutStage_ ? tafjeerMax : ByDay() ? 0.2f : 0.3f;
  float brightness = Brightness(Length(camera->node.Position() - node.Position()), peak, duvaZudo_);
  // Advanced before the cut-off below, so a flare that was switched off returns in step with the
  // others.
  pulseTime_ += 5 * Time::Delta();
  // Tested before the pulse is applied, so a pulse's dip does not switch the flare off. With a
  // peak of 0.3 over 250 m, the cut-off falls at about 167 m.
  if (brightness < 0.1f) {
    flare_->SetEnabled(false);
    return;
  }
  flare_->SetEnabled(true);
  if (isPulsing) brightness *= delayed ? 1 - std::sin(pulseTime_) : std::sin(pulseTime_);
  flare_->brightness = brightness;
}

void TrafficFlares::OnStart() {
  if (ByDay()) {
    Destroy();
    return;
  }
  const Vec3 e = extents;
  const struct {
    const char* name;
    Vec3 at;
    Flare::Style style;
    Color color;
  } lamps[] = {{"HeadLight Right", {0.6f * e.x, e.y + 0.25f, e.z}, headLensFlare, Colors::White},
               {"HeadLight Left", {-0.6f * e.x, e.y + 0.25f, e.z}, headLensFlare, Colors::White},
               {"TailLight Right", {0.6f * e.x, e.y + 0.25f, -e.z}, tailLensFlare, Color::Hex(0xFF2020)},
               {"TailLight Left", {-0.6f * e.x, e.y + 0.25f, -e.z}, tailLensFlare, Color::Hex(0xFF2020)}};
  for (const auto& lamp : lamps) {
    Flare& flare = node.AddChild(lamp.name, lamp.at).Add<Flare>(lamp.color, 1.2f);
    flare.style = lamp.style;
    flares_.push_back(flare);
  }
}

void TrafficFlares::OnUpdate() {
  const Ref<Camera> camera = CurrentCamera(camera_);
  if (!camera) return;
  // One distance, from the car's own position, serves all its lamps: 0.2 up close, 0.1 at 150 m.
  const float brightness = Lerp(0.2f, 0.f, Length(camera->node.Position() - node.Position()) / 300);
  for (const Ref<Flare>& flare : flares_) {
    if (flare) flare->brightness = brightness;
  }
}

void TokyoSpotLightMovment::OnStart() {
  // Starting 5 degrees inside both ends lets the first physics step arm `changeFlag`; this needs
  // `max` to exceed `min` by more than 10.
  angle_ = Random().Range(min + 5, max - 5);
  node.SetLocalRotation(Euler(0, 0, angle_));
}

void TokyoSpotLightMovment::OnPhysicsStep() {
  const float a = angle_;
  // The flag allows one reversal per visit to an end. If the angle is still at or past `max` on
  // the next step, the speed is not flipped again, which would send the light outward; being back
  // between the ends re-arms it.
  if ((a >= max || a <= min) && changeFlag) {
    speed = -speed;
    changeFlag = false;
  } else if (a > min && a < max && !changeFlag) {
    changeFlag = true;
  }
  angle_ += speed * Time::Step;
  node.SetLocalRotation(Euler(0, 0, angle_));
}

}  // namespace tavix
