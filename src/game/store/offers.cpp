/*
 * Decides which offers apply now and shows them as cards in a pop-up that counts down to their
 * end. OffersInForce picks between the starter pack and the server's offers. PopulateOffers must
 * run before Show, which refuses to open without a stored set. A tap on a card goes from
 * Offer::Buy to the Purchaser, and closing runs through Hide and a short routine. DiscountIcon
 * stands apart: it only labels a store button.
 */
#include "game/store/offers.h"

#include <fmt/core.h>

#include <charconv>

#include "game/online/online_manager.h"
#include "game/online/remote_config_client.h"
#include "game/shell/back_manager.h"
#include "game/shell/helpers/extensions.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/store/purchaser.h"
#include "platform/preferences.h"
#include "platform/time.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr float HideSeconds = 0.45f;

void Click() {
  if (MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager) {
    MainMenu::Instance->mainMenuAudioManager->ClickSFX();
  }
}

}  // namespace

std::optional<std::int64_t> ParseFirstStart(std::string_view text) {
  // Without a "." find gives npos and the whole text stays; "1700000000123.5" becomes
  // 1700000000123.
  text = text.substr(0, text.find('.'));
  std::int64_t ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  // Both tests are needed: empty text sets the error, while "12a" parses as 12 without one and is
  // caught only because the end was not reached.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return ms;
}

std::optional<RemoteOffers> ChooseOffers(std::int64_t nowMs, std::int64_t first, const RemoteOffers& starterPack,
                                         const std::optional<RemoteOffers>& remote) {
  // The end is exclusive: with a first start at 0, the moment 259199999 still gets the starter
  // pack and 259200000 gets the server's offers.
  if (nowMs < first + StarterPackMs) {
    RemoteOffers starter = starterPack;
    starter.EndTime.value = first + StarterPackMs;
    return starter;
  }
  return remote;
}

std::optional<RemoteOffers> OffersInForce() {
  using Values = RemoteConfigClient::RemoteConfigValues;
  const std::optional<std::int64_t> first = ParseFirstStart(Preferences::GetText(MainMenu::FirstTimeKey));
  if (!first) return std::nullopt;
  // Worked out afresh at each call, so the answer can change during a run when the starter pack's
  // days end.
  return ChooseOffers(Clock::NowMs(), *first, Values::StarterPack, Values::Offers);
}

// The subtraction stays in float because "{}" prints the shortest digits that give the same float,
// "4.99"; in double the rounding error of 0.01f would show.
std::string OfferPriceText(int wholeDollars) { return fmt::format("{}$", static_cast<float>(wholeDollars) - 0.01f); }

std::string OfferCountdownText(std::int64_t msLeft) {
  const std::int64_t seconds = std::max<std::int64_t>(msLeft, 0) / 1000;
  using enum TimeUnit;
  // 93784000 ms is 93784 s: 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
  return TimeText(
      {{seconds / 86400, Days}, {seconds / 3600 % 24, Hours}, {seconds / 60 % 60, Minutes}, {seconds % 60, Seconds}});
}

void Offer::SetOfferDetails(RemoteOffers::OfferDetails details) {
  details_ = std::move(details);
  Price->text = OfferPriceText(details_.Price);
  BlueCoinsCount->text = ShownKFormat(details_.BlueAmount);
  GoldCoinsCount->text = ShownKFormat(details_.GoldAmount);
  if (BestDeal) BestDeal->SetActive(details_.IsBestDeal);
  const float scale = details_.IsBestDeal ? 1.f : 0.9f;
  node.SetLocalScale({scale, scale, scale});
  for (const Ref<Graphic>& graphic : ColoredGraphics) {
    if (graphic) graphic->color = details_.IsBestDeal ? BestDealColor : NormalColor;
  }
  // Cleared first, so a card that is filled again does not keep an earlier subscription.
  BuyButton->onClick.Clear();
  BuyButton->onClick.Subscribe(this, &Offer::Buy);
}

void Offer::Buy() {
  OnlineManager::LogEvent("bought_offer", "offer_id", details_.ProductId);
  const std::optional<RemoteOffers> loaded = OffersInForce();
  OnlineManager::LogEvent("bought_offer",
                          {{"offer_id", loaded ? loaded->OfferId : std::string()}, {"product_id", details_.ProductId}});
  Click();
  // Must come before the purchase starts, because the delivery reads its amounts from this record.
  Purchaser::RememberOffer(details_);
  if (Purchaser::Instance) Purchaser::Instance->BuyProductID(details_.ProductId);
}

void OffersPanel::OnWake() {
  Instance = *this;
  if (popup) popup->SetActive(false);
}

void OffersPanel::PopulateOffers(const RemoteOffers& remoteOffers) {
  shown_ = remoteOffers;
  // The title follows the language, which the options can change while the menu stands.
  if (Title) {
    LanguageSelector& words = Title->node.FindOrAdd<LanguageSelector>();
    words.texts = Bilingual<std::string>{remoteOffers.EN_Title, StringExtension::FixRtlLetters(remoteOffers.AR_Title)};
    words.UpdateLanguage();
  }
  for (const RemoteOffers::OfferDetails& details : remoteOffers.Offers) {
    const Ref<Node> copy = OfferTemplate.Create(cardsParent);
    if (copy) copy->Get<Offer>().SetOfferDetails(details);
  }
}

void OffersPanel::Show(float delay) {
  // The checks in Show run when the delay ends, so a pop-up that opened in the meantime makes this
  // call do nothing.
  Delay(delay, [this] { Show(); });
}

void OffersPanel::Show() {
  if (IsShown() || !BackManager::canBack || !shown_) return;
  OnlineManager::LogEvent("saw_offer", "offer_id", shown_->OfferId);
  Click();
  closing_ = false;
  BackManager::RegisterBack({this, &OffersPanel::Hide});
  NotNowButton->onClick.Clear();
  // While it closes the back action is gone already: a second tap would pop the menu's own and quit the game.
  NotNowButton->onClick.Subscribe(this, [this] {
    if (!closing_ && IsShown()) BackManager::Back();
  });
  popup->SetActive(true);
  // Hiding does not stop the countdown, so the old one is stopped here before another starts.
  countdown_.Stop();
  countdown_ = StartRoutine(Countdown());
}

Routine OffersPanel::Countdown() {
  while (true) {
    // Taken from the clock on each pass rather than counted down, so late wake-ups do not add up.
    const std::int64_t left = shown_->EndTime.value - Clock::NowMs();
    if (left <= 0) {
      Hide();
      co_return;
    }
    if (Timer) Timer->text = OfferCountdownText(left);
    co_await RealSeconds(1);
  }
}

void OffersPanel::Hide() {
  // The pop-up still counts as shown while it closes; without the flag a second call would start a
  // second Closing.
  if (!IsShown() || closing_) return;
  closing_ = true;
  StartRoutine(Closing());
}

Routine OffersPanel::Closing() {
  co_await Seconds(HideSeconds);
  popup->SetActive(false);
  closing_ = false;
}

std::string DiscountBadgeText(double factor, bool percentage, bool arabic) {
  // A factor of 0.95 gives "05", as the number is padded to two digits.
  if (factor < 1) return fmt::format("{:02.0f}{}", (1 - factor) * 100, percentage ? "%" : "");
  return arabic ? StringExtension::FixRtlLetters("المتجر") : "Store";
}

void DiscountIcon::OnStart() {
  // With a real discount the node's state is left as it was set up.
  if (OnlineManager::GetRemoteDiscount() >= 1) node.SetActive(IsPersistant);
  UpdateText();
}

void DiscountIcon::OnEnable() { LanguageSelector::updateLanguage.Subscribe(this, &DiscountIcon::UpdateText); }

void DiscountIcon::OnDisable() { LanguageSelector::updateLanguage.Unsubscribe(this); }

void DiscountIcon::UpdateText() {
  if (DiscountText)
    DiscountText->text = DiscountBadgeText(OnlineManager::GetRemoteDiscount(), TextPercentage, IsArabic());
}

}  // namespace tavix
