/*
 * Runs the row of daily gifts, from drawing its state to paying out. Init derives each row's state
 * from the configuration, the clock and the saved record, Click leads to CollectGift directly or
 * after a video, and CollectGift pays, saves and opens the next row. A row's availability lives in
 * its button, which SetAvailable writes and IsAvailable reads. While the free gift is waiting,
 * StartTimer counts down to waitUntilMs_ and then reopens the first row.
 */
#include "game/store/daily_gifts.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/online/online_manager.h"
#include "game/online/remote_config_client.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/notification_manager.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/store/ad_service.h"
#include "platform/time.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr float UnavailableAlpha = 0.2f;

std::string Shaped(std::string_view typed) { return StringExtension::FixRtlLetters(typed); }

std::string CollectCaption() { return IsArabic() ? "<b>" + Shaped("حصل") + "</b>" : "Collect"; }

// Names one kind of coin, gold if the gift has some and blue otherwise, and adds a second line
// when there is at least one bail ticket.
void Announce(const DailyGiftsConfig::GiftConfig& gift) {
  const bool arabic = IsArabic();
  const bool gold = gift.GoldCoins > 0;
  const int amount = gold ? gift.GoldCoins : gift.BlueCoins;
  std::string message, message2;
  if (!arabic) {
    message = gold ? fmt::format("<color=#FFA600>{} coins</color>", amount)
                   : fmt::format("<color=#0090FF>{} blue coins</color>", amount);
    if (gift.BailTickets >= 1) message2 = fmt::format("{} bail tickets", gift.BailTickets);
  } else {
    message = fmt::format("<color=#FFA600>{} {}</color>", Shaped(gold ? "عملة ذهبية" : "عملة زرقاء"), amount);
    if (gift.BailTickets >= 1) message2 = fmt::format("{} {}", Shaped("تذاكر تكفيل"), gift.BailTickets);
  }
  NoteMessage::ShowMessage(arabic ? Shaped("!هديتك") : "Your gift!", message, message2);
}

// Out-of-range languages fall to the nearest text: with two texts, 3 picks index 1 and -1 picks
// index 0. The vector must not be empty, which ScheduleNotification checks first.
const std::string& Pick(const std::vector<std::string>& texts, int language) {
  return texts[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(language, 0)), 0, texts.size() - 1)];
}

}  // namespace

std::string GiftTimeLeft(std::int64_t msLeft) {
  // Time already past counts as zero and part seconds are dropped. For 90,061,000 ms this is
  // 90,061 seconds, shown as 1 hour, 1 minute and 1 second because the full day is left out.
  const std::int64_t seconds = std::max<std::int64_t>(msLeft, 0) / 1000;
  using enum TimeUnit;
  return TimeText({{seconds / 3600 % 24, Hours}, {seconds / 60 % 60, Minutes}, {seconds % 60, Seconds}});
}

void DailyGifts::OnEnable() {
  UpdateCounters();
  Init();
}

// Nothing is lost by stopping, as Init works out the remaining time from the clock at the next
// enable.
void DailyGifts::OnDisable() { timer_.Stop(); }

void DailyGifts::Init() {
  config_ = RemoteConfigClient::RemoteConfigValues::DailyGifts;
  const PlayerStats& stats = *GameInstance::playerStats;
  // All of these are milliseconds: a claim at 1,000,000 with a ResetDuration of 3,600,000 waits
  // until 4,600,000.
  waitUntilMs_ = stats.LastRewardClaimTime.value + config_.ResetDuration;
  canClaim_ = Clock::NowMs() > waitUntilMs_;
  timer_.Stop();
  for (int i = 0; i < static_cast<int>(GiftObjects.size()); ++i) {
    GiftObject& row = GiftObjects[i];
    // A row with no gift configured for it stays out of sight.
    const bool configured = i < static_cast<int>(config_.Gifts.size());
    if (row.Rect) row.Rect->SetActive(configured);
    if (!configured) continue;
    const DailyGiftsConfig::GiftConfig& gift = config_.Gifts[i];
    const auto amount = [](const Amount& shown, int value) {
      if (shown.holder) shown.holder->SetActive(value > 0);
      if (shown.text) shown.text->text = std::to_string(value);
    };
    amount(row.GoldValue, gift.GoldCoins);
    amount(row.BlueValue, gift.BlueCoins);
    amount(row.BailValue, gift.BailTickets);
    if (row.Button) {
      // Init runs at each enable, so without clearing, one click would be handled several times.
      row.Button->onClick.Clear();
      row.Button->onClick.Subscribe(this, [this, i] { Click(i); });
    }
    if (i == 0) {
      if (canClaim_) MoveGlow(0);
      SetAvailable(0, canClaim_);
      if (canClaim_) {
        if (row.ButtonText) row.ButtonText->text = CollectCaption();
      } else {
        CountDownFreeGift();
      }
      continue;
    }
    // Video gifts stay closed until the free one is taken, and then open one by one: if row 1 was
    // claimed last, row 2 is available.
    const bool available = !canClaim_ && i == stats.LastRewardClaimed + 1;
    SetAvailable(i, available);
    if (available) MoveGlow(i);
  }
  // The glow shows only where something can be collected.
  bool any = false;
  // Asked after the loop, when every row has its final state.
  for (int i = 0; i < static_cast<int>(GiftObjects.size()); ++i) any = any || IsAvailable(i);
  if (Glow) Glow->SetActive(any);
}

bool DailyGifts::IsAvailable(int index) const {
  if (index < 0 || index >= static_cast<int>(GiftObjects.size())) return false;
  const GiftObject& row = GiftObjects[index];
  // The check of Rect rules out rows hidden for lack of a gift, whose button may still be
  // interactable.
  return row.Button && row.Button->interactable && (!row.Rect || row.Rect->IsActiveSelf());
}

void DailyGifts::Click(int index) {
  if (!IsAvailable(index)) return;
  if (MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager) {
    MainMenu::Instance->mainMenuAudioManager->SellSFX();
  }
  if (index == 0) {
    CollectGift(0);
    // Has to follow CollectGift, which sets the waitUntilMs_ that the countdown runs to.
    CountDownFreeGift();
    return;
  }
  OnlineManager::LogEvent("Watched_Rewarded_Video");
  if (!MediationAdvertismentsBase::Instance) return;
  MediationAdvertismentsBase::Instance->ShowRewardBasedVideo({this, [this, index](bool watched) {
                                                                if (watched) CollectGift(index);
                                                              }});
}

// Checks the index but not whether the row is available, which is left to the caller, as Click
// does.
void DailyGifts::CollectGift(int index) {
  if (index < 0 || index >= static_cast<int>(config_.Gifts.size())) return;
  // Rows and gifts may differ in number: five rows with four gifts make 3 the last index, so no
  // row without a gift is opened.
  const int last = std::min<int>(static_cast<int>(GiftObjects.size()), static_cast<int>(config_.Gifts.size())) - 1;
  if (index < last) {
    MoveGlow(index + 1);
    SetAvailable(index + 1, true);
  } else if (Glow) {
    Glow->SetActive(false);
  }
  SetAvailable(index, false);
  const DailyGiftsConfig::GiftConfig& gift = config_.Gifts[index];
  Announce(gift);
  PlayerStats& stats = *GameInstance::playerStats;
  // Only the free gift starts a new period; the video gifts leave the waiting time alone.
  if (index == 0) {
    stats.LastRewardClaimTime.value = Clock::NowMs();
    waitUntilMs_ = stats.LastRewardClaimTime.value + config_.ResetDuration;
    ScheduleNotification(waitUntilMs_);
  }
  // Init resumes from this index, and collecting row 0 sets it back to 0, which restarts the
  // sequence.
  stats.LastRewardClaimed = index;
  Wallet::Add(Currency::Coins, gift.GoldCoins);
  Wallet::Add(Currency::PremiumCoins, gift.BlueCoins);
  Wallet::Add(Currency::BailTickets, gift.BailTickets);
  // Saved after the claim record and all three amounts are updated, so they are stored together.
  GameInstance::SaveStats();
  UpdateCounters();
}

void DailyGifts::SetAvailable(int index, bool available) {
  if (index < 0 || index >= static_cast<int>(GiftObjects.size())) return;
  GiftObject& row = GiftObjects[index];
  for (const Ref<Graphic>& graphic : row.TintedGraphics) {
    if (graphic) graphic->color = graphic->color.WithAlpha(available ? 1.f : UnavailableAlpha);
  }
  if (row.Button) row.Button->interactable = available;
}

void DailyGifts::MoveGlow(int index) {
  if (!Glow || index < 0 || index >= static_cast<int>(GiftObjects.size()) || !GiftObjects[index].Rect) return;
  Glow->SetParent(GiftObjects[index].Rect, Keep::LocalPose);
  Glow->SetActive(true);
}

void DailyGifts::CountDownFreeGift() {
  // An earlier countdown is stopped first, so that two routines do not write to the same caption.
  timer_.Stop();
  if (GiftObjects.empty()) return;
  timer_ = StartRoutine(StartTimer(GiftObjects[0].ButtonText));
}

// The time left is computed anew from the clock on each pass, so late wake-ups do not add up. The
// text is taken by value because the routine outlives the call that started it.
Routine DailyGifts::StartTimer(Ref<Text> textField) {
  if (textField) textField->text = GiftTimeLeft(waitUntilMs_ - Clock::NowMs());
  co_await RealSeconds(1);
  while (Clock::NowMs() < waitUntilMs_) {
    if (textField) textField->text = GiftTimeLeft(waitUntilMs_ - Clock::NowMs());
    co_await RealSeconds(1);
  }
  MoveGlow(0);
  SetAvailable(0, true);
  if (textField) textField->text = CollectCaption();
}

void DailyGifts::ScheduleNotification(std::int64_t deliveryMs) {
  // Without a body text no reminder is sent, while a missing title is replaced by an empty one.
  if (config_.NotificationBodies.empty() || !NotificationManager::Instance) return;
  const int language = LanguageIndex();
  const std::string title = config_.NotificationTitles.empty() ? "" : Pick(config_.NotificationTitles, language);
  NotificationManager::Instance->SendNotification(title, Pick(config_.NotificationBodies, language), deliveryMs, 1,
                                                  true, NotificationManager::DailyGiftsChannelId);
}

void DailyGifts::UpdateCounters() {
  if (TitleBar::Instance) TitleBar::Instance->UpdateCoins();
}

}  // namespace tavix
