/*
 * Runs the store screen: each time it is enabled it settles how the player can pay, plays the
 * opening of the product strip and starts the countdown of a running offer. Purchases go either to
 * the carrier dialog or to Purchaser, depending on the choice that DecideOnCarrierBilling leaves
 * in PaymentMethod. Bail tickets are traded on the spot in the wallet, while a rewarded video
 * reports back later through AfterRewardedAd. The reveal and the countdown are routines whose
 * handles are kept, so that reopening the screen replaces them.
 */
#include "game/store/store_canvas.h"

#include <fmt/core.h>

#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/extensions.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/wallet.h"
#include "game/store/ad_service.h"
#include "game/store/carrier/payment_method.h"
#include "game/store/offers.h"
#include "game/store/watch_ad.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr int BailTicketPrice = 2, BailTicketsPerTrade = 3;
constexpr float TileFadeSeconds = 0.35f, TileFadeStagger = 0.1f;
constexpr float RevealGrowth = 150, RevealCloseSeconds = 0.8f, RevealNarrowSeconds = 1.2f;

MainMenuAudioManager* Sounds() {
  return MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager ? &*MainMenu::Instance->mainMenuAudioManager
                                                                        : nullptr;
}

}  // namespace

std::string StorePriceText(Purchaser::ConsumableProductID product) {
  return fmt::format("${}", Purchaser::GetConsumablePrice(product));
}

bool TradeForBailTickets() {
  // For whole coins this is the same as holding less than BailTicketPrice. The two have to change
  // together, or a trade could take the balance below zero.
  if (Wallet::Balance(Currency::PremiumCoins) <= 1) return false;
  Wallet::Add(Currency::PremiumCoins, -BailTicketPrice);
  Wallet::Add(Currency::BailTickets, BailTicketsPerTrade);
  return true;
}

void StoreValuesPrices::OnEnable() {
  if (priceText) priceText->text = StorePriceText(ProductID);
  if (valueText) valueText->text = ShownKFormat(Purchaser::GetConsumableValue(ProductID));
}

void IAPCanvas::OnWake() { Instance = *this; }

void IAPCanvas::OnEnable() {
  DecideOnCarrierBilling();
  for (const Ref<Node>& button : restorePurchasesButtons) {
    if (button) button->SetActive(false);
  }
  // A reveal still going from an earlier opening would write the same padding, spacing and widths
  // as the new one.
  reveal_.Stop();
  reveal_ = StartRoutine(Reveal());
  const std::optional<RemoteOffers> offers = OffersInForce();
  // An offer whose end time has passed counts as no offer, so exactly one of OffersButton and
  // NoOffers is turned on.
  const bool running = offers && offers->EndTime.value > Clock::NowMs();
  if (OffersButton) OffersButton->SetActive(running);
  if (NoOffers) NoOffers->SetActive(!running);
  countdown_.Stop();
  if (running) countdown_ = StartRoutine(OfferCountdown(offers->EndTime.value));
}

// Carrier billing comes on through the general switch, or for one signed-in account named in the
// settings. With it off, the chooser is hidden and its payment put back to credit card.
void IAPCanvas::DecideOnCarrierBilling() {
  const bool switchOn = OnlineManager::GetTPayEnabled();
  const OnlineManager* online = OnlineManager::Instance.Get();
  const bool signedIn = online && online->IsAuthenticated();
  if (!useTpay && (switchOn || signedIn)) {
    const std::string account = Settings::Text("store.carrier_billing_account");
    // An empty setting must match nobody, so it is ruled out before the ids are compared. signedIn
    // already implies that online is not null.
    useTpay = switchOn || (signedIn && !account.empty() && online->signedInUser->id == account);
  }
  PaymentMethod* chooser = paymentMethod ? paymentMethod.Get() : PaymentMethod::Instance.Get();
  if (!chooser) return;
  chooser->node.SetActive(useTpay);
  if (chooser->options) chooser->options->SetActive(!useTpay);
  if (!useTpay) {
    chooser->payment = PaymentMethod::Payment::creditcard;
    chooser->CreditCardSelect();
  } else {
    chooser->ShowChoice();
  }
}

// The time left is taken from the end time on each pass, not counted down, so late wake-ups do not
// add up to an error.
Routine IAPCanvas::OfferCountdown(std::int64_t endMs) {
  while (true) {
    const std::int64_t left = endMs - Clock::NowMs();
    if (left <= 0) {
      if (NoOffers) NoOffers->SetActive(true);
      if (OffersButton) OffersButton->SetActive(false);
      co_return;
    }
    if (Timer) Timer->text = OfferCountdownText(left);
    co_await RealSeconds(1);
  }
}

Routine IAPCanvas::Reveal() {
  std::vector<Ref<CanvasGroup>> groups;
  for (const Ref<Node>& tile : tiles) {
    if (!tile) continue;
    // Tiles start invisible and are collected without the empty entries, so the fades further down
    // follow one another with no gap for a missing tile.
    CanvasGroup& group = tile->FindOrAdd<CanvasGroup>();
    group.alpha = 0;
    groups.push_back(group);
  }
  // The strip opens out by a tile's share and closes in, the tiles narrowing back to their width.
  const Ref<StackLayout> row = products && products->content ? products->content->node.Find<StackLayout>() : nullptr;
  if (row && !resting_) {
    resting_ = StripLayout{.inset = row->padding.left, .spacing = row->spacing};
    // An empty tile still gets a width of 0, which keeps widths in step with tiles. The tiles list
    // must not grow after the first reveal, since widths is indexed by tile position later.
    for (const Ref<Node>& tile : tiles) resting_->widths.push_back(tile ? tile->Get<UiRect>().size.x : 0);
  }
  if (row) {
    // Starts from the resting layout, not from the current values, which an interrupted reveal may
    // have left part of the way.
    row->padding.left = resting_->inset + RevealGrowth;
    row->spacing = resting_->spacing + RevealGrowth;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (tiles[i]) tiles[i]->Get<UiRect>().size.x = resting_->widths[i] + RevealGrowth;
    }
  }
  // The widened strip gets one frame before the scroll position is set and the closing movement
  // begins.
  co_await Frames(1);
  // The strip starts where the language reads from: the first tiles are at its right end in Arabic.
  if (products) products->SetHorizontalPosition(IsArabic() ? 1.f : 0.f);
  if (row) {
    Animate(row->padding.left).To(resting_->inset, RevealCloseSeconds);
    Animate(row->spacing).To(resting_->spacing, RevealCloseSeconds);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (tiles[i]) Animate(tiles[i]->Get<UiRect>().size.x).To(resting_->widths[i], RevealNarrowSeconds);
    }
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (!groups[i]) continue;
    // The third tile, i = 2, starts to fade in at 0.2 seconds and is fully visible at 0.55.
    Animate(groups[i]->alpha).To(1, TileFadeSeconds).After(TileFadeStagger * static_cast<float>(i));
  }
}

void IAPCanvas::BuyProduct(std::string productID) {
  if (MainMenuAudioManager* sounds = Sounds()) sounds->ClickSFX();
  PaymentMethod* chooser = PaymentMethod::Instance.Get();
  // Both must hold: carrier billing is on here, and the player has picked it in the chooser. Every
  // other case goes to Purchaser.
  if (useTpay && chooser && chooser->payment == PaymentMethod::Payment::tpay) {
    return chooser->ShowTpayDialog(std::move(productID));
  }
  if (Purchaser::Instance) Purchaser::Instance->BuyProductID(std::move(productID));
}

// A refused trade has changed nothing, so it only plays the error sound; the title bar is updated
// and the stats saved after a trade that went through.
void IAPCanvas::BuyBailTickets() {
  if (!TradeForBailTickets()) {
    if (MainMenuAudioManager* sounds = Sounds()) sounds->ErrorSFX();
    return;
  }
  if (TitleBar::Instance) TitleBar::Instance->UpdateCoins();
  GameInstance::SaveStats();
}

void IAPCanvas::WatchAd() {
  if (MediationAdvertismentsBase::Instance) {
    // Nothing is paid here: the ad service calls AfterRewardedAd with the outcome, and its status
    // is passed on to PayForRewardedVideo.
    MediationAdvertismentsBase::Instance->ShowRewardBasedVideo({this, &IAPCanvas::AfterRewardedAd});
  }
  OnlineManager::LogEvent("Watched_Rewarded_Video");
  if (MainMenuAudioManager* sounds = Sounds()) sounds->ClickSFX();
}

void IAPCanvas::AfterRewardedAd(bool status) { PayForRewardedVideo(status); }

void IAPCanvas::RestorePurchases() {
  if (Purchaser::Instance) Purchaser::Instance->RestorePurchases();
}

void IAPCanvas::Back() { BackManager::Back(); }

}  // namespace tavix
