/*
 * Turns the car's slides and rolls into points and coins and shows them on the dashboard. Each
 * frame, a driven slide feeds the DriftTally; once it has been over for 1.5 s, or at a crash, the
 * Bank routine pays it out, plays the coin's rise and resets the tally. Each physics step, a
 * ground ray decides whether air control goes on: in the air, steering rolls the car and the
 * FlipTally counts, and landing pays the flips. The routines fetch the dashboard again after a
 * wait, as it may be gone by then.
 */
#include "game/vehicle/scoring/car_scoring.h"

#include <fmt/format.h>

#include <cmath>

#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/scoring/two_wheel_driving.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/wheel_collider.h"

namespace tavix {
namespace {

constexpr const char* Accent = "<color=#F26522FF>";

CarDashboard* Hud() { return CarDashboard::Instance ? &*CarDashboard::Instance : nullptr; }

void MoveY(Ref<UiRect> rect, float y, Component& owner, float seconds = 0) {
  if (!rect) return;
  if (seconds <= 0) {
    rect->position.y = y;
    return;
  }
  owner.Animate(rect->position.y).To(y, seconds).With(Ease::OutSine);
}

/// The coin and its amount rise into view only when a drift pays.
void ShowPaid(CarDashboard& hud, bool shown) {
  hud.DriftCoin->node.SetActive(shown);
  hud.CoinPoints->node.SetActive(shown);
}

UiRect* RectOf(Ref<Text> text) { return text ? &*text->node.Find<UiRect>() : nullptr; }

}  // namespace

void CarScoring::OnWake() {
  // The copies in a room carry the stunt already; the own car offline takes it here.
  node.FindOrAdd<TwoWheelDriving>();
}

void CarScoring::OnStart() {
  car_ = FindInChildren<VKT_CarControllerV3>();
  body_ = FindInChildren<Rigidbody>();
  DriftPointsReady = Hud() && Hud()->HasScoreWidgets();
  if (DriftPointsReady) ShowPaid(*Hud(), false);
  if (car_) car_->onCollisionEnter.Subscribe(this, [this] { Crashed(); });
}

// Needs a live HUD, which OnUpdate has checked. The points are written as bare digits, without a
// colour tag, because Crashed judges the drift by the length of this text.
void CarScoring::ShowDrift() {
  CarDashboard* hud = Hud();
  hud->DriftPoints->color = Colors::White;
  hud->DriftMultiplier->text = fmt::format("{}{}</color>", Accent, TimesText(std::to_string(drift.multiplier)));
  hud->DriftPoints->text = fmt::format("{:.0f}", std::round(drift.points));
}

bool CarScoring::Driven() const {
  // A car pushed about with nobody at the wheel, or one that only twitches on its springs, is no drift.
  const Ref<NetworkedCar> networked = Find<NetworkedCar>();
  return (!networked || networked->inCar) && car_->speed >= LeastDriftSpeed;
}

void CarScoring::OnUpdate() {
  if (!DriftPointsReady || !car_ || !Hud()) return;
  if (car_->driftingNow && Driven() && !drift.banking) {
    Hud()->DriftPointsHolder->SetActive(true);
    // Count multiplies by 25 again, so BaseMultiplayer is in effect the points per second: 25
    // gives 25, 50 would give 50.
    drift.Count(BaseMultiplayer / DriftPointsPerSecond * Time::Delta(), Time::SinceSceneLoad());
    ShowDrift();
  } else if (drift.DueAfterDrift(Time::SinceSceneLoad())) {
    // Reached only when the slide has been over for more than 1.5 s; after a shorter pause the
    // next slide adds to the same tally.
    StartRoutine(Bank(false));
  }
}

void CarScoring::Crashed() {
  if (!DriftPointsReady || !Hud()) return;
  // A drift showing "9" is one character and is not banked at once; "12" is two and is. The test
  // of the points keeps leftover text from paying an empty drift.
  const int shown = static_cast<int>(Hud()->DriftPoints->text.size());
  if (drift.DueOnCrash(shown) && drift.points > 0) StartRoutine(Bank(true));
}

Routine CarScoring::Bank(bool collided) {
  if (!DriftPointsReady) co_return;
  // Set before the first wait: until Reset clears it, OnUpdate counts nothing and neither trigger
  // finds the drift due, so it is not paid twice.
  drift.banking = true;
  CarDashboard* hud = Hud();
  hud->DriftMultiplier->text = fmt::format("{}{}</color>", Accent, TimesText(std::to_string(drift.multiplier)));
  hud->DriftPoints->text = fmt::format("{}{:.0f}</color>", Accent, std::round(drift.points));
  if (collided) co_await Seconds(0.5f);
  hud = Hud();
  if (!hud) co_return;

  // A crash pays the drift in full, as a drift that ends cleanly does.
  const int coins = DriftCoins(drift.points, drift.multiplier);
  // 250 points at multiplier 2 add 500 to the drift total and pay 50 coins. Below 10 multiplied
  // points the coins round down to 0 and the coin's rise is skipped.
  hud->AddDriftPoints(DriftTotal(drift.points, drift.multiplier));
  hud->AddCoins(coins);
  hud->CoinPoints->text = fmt::format("{}", coins);
  if (coins >= 1) {
    ShowPaid(*hud, true);
    MoveY(hud->DriftCoin, 0, *this, 0.2f);
    if (UiRect* points = RectOf(hud->DriftPoints)) Animate(points->position.y).To(80, 0.2f).With(Ease::OutSine);
    if (UiRect* paid = RectOf(hud->CoinPoints)) Animate(paid->position.y).To(0, 0.2f).With(Ease::OutSine);
    co_await Seconds(0.6f);
  }
  co_await Seconds(1);
  hud = Hud();
  if (!hud) co_return;
  if (UiRect* points = RectOf(hud->DriftPoints)) points->position.y = 0;
  if (UiRect* paid = RectOf(hud->CoinPoints)) paid->position.y = -80;
  MoveY(hud->DriftCoin, -80, *this);
  hud->DriftPointsHolder->SetActive(false);
  ShowPaid(*hud, false);
  hud->DriftPoints->text.clear();
  drift.Reset();
}

void CarScoring::ShowEventCount() { StartRoutine(EventCount()); }

// Shows the count for 3 s, then slides it up while its coin value rises into its place, and 3 s
// later hides the holder and puts the widgets back. Without a HUD or holder the collectible is not
// added either.
Routine CarScoring::EventCount() {
  CarDashboard* hud = Hud();
  if (!hud || !hud->EventPointsHolder) co_return;
  hud->AddEventCollectible();
  if (hud->EventCoinPoints) hud->EventCoinPoints->text = fmt::format("{}", PlayerStats::EventCollectibleCountCoinValue);
  hud->EventPointsHolder->SetActive(true);
  co_await Seconds(3);
  if (!(hud = Hud())) co_return;
  MoveY(hud->EventIcon, 50, *this, 0.2f);
  MoveY(hud->EventCoin, 0, *this, 0.2f);
  if (UiRect* points = RectOf(hud->EventPoints)) Animate(points->position.y).To(50, 0.2f).With(Ease::OutSine);
  if (UiRect* coins = RectOf(hud->EventCoinPoints)) Animate(coins->position.y).To(0, 0.2f).With(Ease::OutSine);
  co_await Seconds(3);
  if (!(hud = Hud())) co_return;
  hud->EventPointsHolder->SetActive(false);
  MoveY(hud->EventIcon, 0, *this);
  MoveY(hud->EventCoin, -50, *this);
  if (UiRect* points = RectOf(hud->EventPoints)) points->position.y = 0;
  if (UiRect* coins = RectOf(hud->EventCoinPoints)) coins->position.y = -50;
}

void CarScoring::OnPhysicsStep() {
  if (!car_ || !body_) return;
  // The ground ray: 5 m down from the body, against the ground layer alone, which ramps are not on.
  IsTouchingGround =
      Physics::Raycast(body_->node.Position() + Vec3(0, 0.5f, 0), -Axis::Up, 5.5f, MaskOf(9), Triggers::Ignore)
          .has_value();
  // Runs after the ray so that it acts on this step's result: ground within 5 m below the body
  // already ends the jump.
  AirControl();
}

void CarScoring::AirControl() {
  if (!UseAirControl) return;
  CarDashboard* hud = Hud();
  if (IsTouchingGround) {
    UseAirControl = false;
    car_->downForce = 25;
    if (jump.flips >= 1 && hud) {
      hud->AddFlips(jump.flips);
      hud->AddCoins(jump.Coins());
    }
    jump.Reset();
    return;
  }
  // The casts drop fractions, so an input between -1 and 1 counts as none; with both at 0, neither
  // the roll nor the flip count advances.
  const int gas = static_cast<int>(car_->gasInput), steer = static_cast<int>(car_->steerInput);
  if (gas == 0 && steer == 0) return;
  const float step = Time::Delta();
  const Vec3 forward = body_->node.Forward();
  // Eases the spin towards Sensitivity about the car's forward axis; a step of 0.02 s closes a
  // tenth of the gap.
  if (car_->steerInput < 0) body_->angularVelocity = Lerp(body_->angularVelocity, forward * Sensitivity, 5 * step);
  if (car_->steerInput > 0) body_->angularVelocity = Lerp(body_->angularVelocity, forward * -Sensitivity, 5 * step);
  // FlipTally compares the spin with the forward axis in the car's own frame, so the world spin is
  // turned into that frame first.
  const Vec3 local = Inverse(body_->node.Rotation()) * body_->angularVelocity;
  if (const auto flips = jump.Step(local, step); flips && hud) {
    hud->ShowTextAnimation(fmt::format("{} {}", TimesText(std::to_string(*flips)), Translation::Get("Flips")));
  }
}

void CarScoring::ToggleTwoWheels(bool on) {
  // Only the flag changes here; TwoWheelDriving reads it in its physics step, where switching off
  // lowers a raised car.
  if (const Ref<TwoWheelDriving> lift = node.FindInChildren<TwoWheelDriving>()) lift->useTwoWheels = on;
  // The others in a room are told by the car's stream.
  if (const Ref<NetworkedCar> networked = Find<NetworkedCar>()) networked->useTwoWheels = on;
  if (on && Hud()) Hud()->ShowTextAnimation(Translation::Get("Two Wheels ON"));
}

}  // namespace tavix
