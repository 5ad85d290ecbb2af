/*
 * Keeps the chase panels in step with the state, counts and progress that come in through the
 * setters. A chase ends in an escape, whose panel closes by itself, or in a bust, which locks the
 * selected car and waits for a ticket or for leaving the play. Both endings copy the count and the
 * timer to their panel before ResetCounts clears them. SetIsBusted(true) has to come before
 * SetIsBeingChased(false), or the end of the chase counts as an escape.
 */
#include "game/playscene/hud/chase_panels.h"

#include <fmt/format.h>

#include "game/online/remote_config_client.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/playscene/play_rules.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/note_message.h"
#include "game/shell/notification_manager.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace tavix {
namespace {

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void Write(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

/// How far a count swells when it grows, and how long it takes to settle.
constexpr float PulseScale = 1.8f, PulseSeconds = 0.6f;
/// The bust panel's fade when a ticket releases the car; it is hidden at its end.
constexpr float HideSeconds = 1;

}  // namespace

std::string ChasePanels::CarsText(int count) {
  if (IsArabic()) return StringExtension::FixRtlLetters(fmt::format("سيارات {}", count));
  return fmt::format("{} Cars", count);
}

void ChasePanels::OnWake() { Instance = *this; }

void ChasePanels::OnDestroy() {
  // Another instance may have taken the place since; it must stay registered.
  if (Instance.Get() == this) Instance = nullptr;
}

void ChasePanels::OnStart() {
  Show(PoliceChaseUI, false);
  Show(EscapeUi, false);
  Show(BustUi, false);
  if (ContinueButtonBust) ContinueButtonBust->onClick.Subscribe(this, [this] { Continue(); });
  if (BailoutButtonBust) BailoutButtonBust->onClick.Subscribe(this, [this] { Bailout(); });
}

void ChasePanels::OnUpdate() {
  if (!isBeingChased_ || Scene::Name() == "TestDrive") return;
  chaseTimer += Time::Delta();
  Write(ChaseTimeText, ChaseTime(chaseTimer));
}

void ChasePanels::SetIsBeingChased(bool value) {
  // An escape is the change from chased to not chased without a bust, so passing false again shows
  // nothing.
  if (isBeingChased_ && !value && !isBusted_) {
    Write(TotaledCountEscape, CarsText(totaledPoliceCount_));
    Write(PursuitTimerEscape, ChaseTime(chaseTimer));
    Show(EscapeUi, true);
    ResetCounts();
    ClearProgress();
    StartRoutine(HideEscape());
  }
  // Tested before the flag is updated, so it runs once a chase. By its declaration this toggle is
  // reversed: false opens the right menu.
  if (!isBeingChased_ && value && CarDashboard::Instance) CarDashboard::Instance->TopRightMenuToggle(false);
  isBeingChased_ = value;
  if (RightMenuButton) RightMenuButton->interactable = !value;
  Show(PoliceChaseUI, value);
  // When a bust ends the chase nothing is cleared here; HideBust does it after a bail-out.
  if (value) ClearProgress();
}

void ChasePanels::ClearProgress() {
  // The bust's red stays over the screen until the chase is over: under the bust card, until a bail-out.
  ShowBustProgress(0);
  ShowEscapeProgress(0);
}

Routine ChasePanels::HideEscape() {
  co_await Seconds(3.5f);
  Show(EscapeUi, false);
}

void ChasePanels::Pulse(const Ref<Text>& count) {
  if (!count) return;
  Node& label = count->node;
  // Set outright, not multiplied, so quick gains in a row don't swell the label beyond 1.8.
  label.SetLocalScale(Vec3(PulseScale));
  Animate(LocalScaleOf(label)).To(Vec3(1), PulseSeconds).With(Ease::InOutSine);
}

// The old value is compared before it is replaced: 2 to 3 swells the number, while 0 to 1 and 3 to
// 2 only rewrite it.
void ChasePanels::SetChasingCarsCount(int value) {
  // One more car joins the chase; the first one opens the panel instead.
  if (value > 1 && value > chasingCarsCount_) Pulse(PoliceChasingCount);
  chasingCarsCount_ = value;
  Write(PoliceChasingCount, std::to_string(value));
}

void ChasePanels::SetTotaledPoliceCount(int value) {
  if (value > totaledPoliceCount_) Pulse(PoliceTotaledCount);
  totaledPoliceCount_ = value;
  Write(PoliceTotaledCount, std::to_string(value));
}

void ChasePanels::ShowBustProgress(float progress) {
  if (BustFill) BustFill->fillAmount = progress;
  // Stops at three quarters, so the play still shows through at a full bar: progress 0.5 gives
  // 0.375.
  if (BustFade) BustFade->alpha = progress * 0.75f;
}

void ChasePanels::ShowEscapeProgress(float progress) {
  if (EvadeFill) EvadeFill->fillAmount = progress;
  if (EvadeSiren) EvadeSiren->position = {0, progress * 120};
}

// Goes through the setters so that the labels follow; a drop to 0 never pulses.
void ChasePanels::ResetCounts() {
  SetTotaledPoliceCount(0);
  SetChasingCarsCount(0);
  chaseTimer = 0;
}

void ChasePanels::SetIsBusted(bool value) {
  isBusted_ = value;
  // False only drops the flag: the panel and the car's lock stay as they are.
  if (!value) return;
  Impound();
  Write(TotaledCountBust, CarsText(totaledPoliceCount_));
  Write(PursuitTimerBust, ChaseTime(chaseTimer));
  // The last bail-out faded the group to 0.
  if (BustGroup) BustGroup->alpha = 1;
  Show(BustUi, true);
  ResetCounts();
}

void ChasePanels::Impound() {
  if (!GameInstance::playerStats) return;
  const std::shared_ptr<CarSaveData> car = GameInstance::playerStats->GetSelectedCar();
  if (!car) return;
  car->LockedUntil = {JDateTime::NowTimestamp().value + RemoteConfigClient::RemoteConfigValues::CarLockDuration};
  // The current car can be a second object for the same car. It is matched by name and given the
  // same end of the lock, so the two agree.
  if (GameInstance::carSaveData && GameInstance::carSaveData != car && GameInstance::carSaveData->name == car->name) {
    GameInstance::carSaveData->LockedUntil = car->LockedUntil;
  }
  GameInstance::SaveStats();
}

void ChasePanels::Bailout() {
  // The flag falls with the first ticket spent, so a second press during the fade costs nothing.
  if (!isBusted_) return;
  if (!Wallet::TrySpend(Currency::BailTickets, 1)) {
    if (IsArabic()) {
      NoteMessage::ShowMessage(StringExtension::FixRtlLetters("لا تملك تذاكر تكفيل كافية"),
                               StringExtension::FixRtlLetters("احصل على تذاكر مجانية من الهدايا اليومية"));
    } else {
      NoteMessage::ShowMessage("Out of Tickets", "You can get them from daily gifts and the store");
    }
    return;
  }
  if (GameInstance::playerStats) {
    if (const std::shared_ptr<CarSaveData> car = GameInstance::playerStats->GetSelectedCar()) car->LockedUntil = {};
  }
  if (GameInstance::carSaveData) GameInstance::carSaveData->LockedUntil = {};
  GameInstance::SaveStats();
  isBusted_ = false;
  StartRoutine(HideBust());
}

Routine ChasePanels::HideBust() {
  if (BustGroup) {
    // Neither button answers during the fade. The group is made interactable again once the panel
    // is hidden, ready for the next bust.
    BustGroup->interactable = false;
    Animate(BustGroup->alpha).To(0, HideSeconds).With(Ease::InSine);
  }
  co_await Seconds(HideSeconds);
  Show(BustUi, false);
  ClearProgress();
  if (BustGroup) BustGroup->interactable = true;
}

void ChasePanels::Continue() {
  // A reminder for when the impounded car is likely free again, once however often the button is pressed.
  if (!continued_ && NotificationManager::Instance) {
    // 3 x 60 x 60 x 1000 = 10,800,000 ms, a fixed time: a change to CarLockDuration doesn't move
    // it.
    constexpr std::int64_t ReminderMs = 3 * 60 * 60 * 1000;
    NotificationManager::Instance->SendNotification("", RemoteConfigClient::RemoteConfigValues::CarUnlockNotification,
                                                    Clock::NowMs() + ReminderMs, 1, true,
                                                    NotificationManager::DailyGiftsChannelId);
  }
  continued_ = true;
  if (CarDashboard::Instance) CarDashboard::Instance->BackToMenu();
}

}  // namespace tavix
