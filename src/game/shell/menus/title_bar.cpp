/*
 * Shows the menu's title, decides when the way back is offered, and rolls the currency counters
 * towards the wallet's balances. ShowTitleBar sets up a screen's bar; later changes of language,
 * back actions or tutorial state come through the update methods, which end in UpdateBackButton.
 * Rolling runs as one routine a currency, guarded by a flag for each, with the number on screen as
 * its starting point. The flags must be down whenever no roll is alive, or the next roll would
 * wait for ever.
 */
#include "game/shell/menus/title_bar.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/wallet.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr int JumpWithin = 10;
constexpr float ClosingShare = 0.4f;

// The whole text has to be one number that fits an int: an empty text, "12a" or an overflow counts
// as 0, and the roll then starts from there.
int ShownNumber(const Text& counter) {
  int number = 0;
  const std::string& text = counter.text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

/// As a single-precision number prints: plain digits for whole numbers below ten million.
std::string AsFloatText(int number) {
  const float value = static_cast<float>(number);
  return std::abs(value) < 1e7f ? std::to_string(number) : fmt::format("{:g}", value);
}

}  // namespace

// From 0 to 100 this gives 40, 64, 78, 86, 91 and then 100. Without the jump a rise would stick
// near its end: 98 plus 40 % of 2 is 98.8, which is cut back to 98. The difference is taken in
// long long so that it can't overflow an int.
int NextCounterValue(int shown, int balance) {
  if (std::abs(static_cast<long long>(shown) - balance) <= JumpWithin) return balance;
  const float next =
      static_cast<float>(shown) + ClosingShare * (static_cast<float>(balance) - static_cast<float>(shown));
  return static_cast<int>(next);
}

void TitleBar::OnWake() { Instance = *this; }

void TitleBar::OnEnable() {
  UpdateBackButton();
  LanguageSelector::updateLanguage.Subscribe(this, &TitleBar::UpdateText);
}

void TitleBar::OnDisable() {
  LanguageSelector::updateLanguage.Unsubscribe(this);
  // The rolls die with the bar: let the next one start, from whatever number was left on screen.
  isUpdatingCoins_ = isUpdatingPremiumCoins_ = isUpdatingBailTickets_ = false;
}

// The node goes active first because UpdateCoins does nothing on a hidden bar.
void TitleBar::ShowTitleBar(std::string title, bool showCoins, bool isStartPanel) {
  node.SetActive(true);
  if (currenciesHolder) currenciesHolder->SetActive(showCoins);
  UpdateCoins();
  // Looks again a moment later, so that a back action registered or dropped just after this call
  // still counts.
  Delay(0.01f, [this] { UpdateBackButton(); });
  // `title` is the parameter here and hides the Text member of that name, which UpdateText fills
  // from the key.
  titleKey_ = std::move(title);
  UpdateText();
  startPanel_ = isStartPanel;
  if (startPanelButtons) startPanelButtons->SetActive(isStartPanel);
  if (TitleBarBackground) TitleBarBackground->color.a = isStartPanel ? 0 : 1;
  TutorialVisibility();
}

void TitleBar::UpdateCoins() {
  if (!node.IsActive() || !GameInstance::playerStats) return;
  for (const Currency currency : {Currency::Coins, Currency::PremiumCoins, Currency::BailTickets}) {
    StartRoutine(RollCounter(currency));
  }
}

void TitleBar::UpdateText() {
  if (title) title->text = titleKey_.empty() ? std::string() : Translation::Get(titleKey_);
  UpdateBackButton();
}

void TitleBar::UpdateBackButton() {
  const bool back = !isInTutorial_ && BackManager::Count() > 0;
  if (backButton) backButton->SetActive(back);
  // The way back takes the name's place, rather than standing on its first letter; read from the right, it takes
  // the place of the start panel's buttons, rather than lying under the last of them.
  if (startPanelBrand) startPanelBrand->SetActive(!back || IsArabic());
  // Only the start panel's bar outside a tutorial has its buttons changed here. With a way back in
  // a language read from the left, they stay as they are.
  if (startPanelButtons && startPanel_ && !isInTutorial_) {
    if (back && IsArabic()) {
      startPanelButtons->SetActive(false);
    } else if (!back) {
      startPanelButtons->SetActive(true);
    }
  }
}

// UpdateBackButton leaves the start panel's buttons alone during a tutorial, so they are hidden
// here. Once the flag is down, that same call brings them back if there is no way back to show.
void TitleBar::TutorialVisibility() {
  UpdateBackButton();
  if (isInTutorial_ && startPanelButtons) startPanelButtons->SetActive(false);
  if (inAppPurchaseButton) inAppPurchaseButton->SetActive(!isInTutorial_);
}

void TitleBar::SetInTutorial(bool inTutorial) {
  isInTutorial_ = inTutorial;
  TutorialVisibility();
}

void TitleBar::BackButton() { BackManager::Back(); }

// Returns a reference, so that RollCounter can both test and set the flag of its currency.
bool& TitleBar::IsUpdating(Currency currency) {
  switch (currency) {
    case Currency::PremiumCoins:
      return isUpdatingPremiumCoins_;
    case Currency::BailTickets:
      return isUpdatingBailTickets_;
    default:
      return isUpdatingCoins_;
  }
}

Routine TitleBar::RollCounter(Currency currency) {
  const Ref<Text> counter = currency == Currency::Coins          ? coins
                            : currency == Currency::PremiumCoins ? premiumCoins
                                                                 : bailTickets;
  const Ref<Text> copy = currency == Currency::Coins          ? iAPCoins
                         : currency == Currency::PremiumCoins ? iAPPremiumCoins
                                                              : iAPBailTickets;
  if (!counter) co_return;
  // A second roll of the same currency waits for the first, or both would write to one counter in
  // turn. It then starts from the number the first one left.
  if (IsUpdating(currency)) co_await Until([this, currency] { return !IsUpdating(currency); });
  IsUpdating(currency) = true;
  const auto show = [&](const std::string& text) {
    counter->text = text;
    if (copy) copy->text = text;
  };
  int shown = ShownNumber(*counter);
  // The balance is read anew on each pass, so a purchase in the middle of a roll only moves the
  // target.
  while (std::abs(static_cast<long long>(shown) - Wallet::Balance(currency)) > JumpWithin) {
    co_await NextFrame();
    shown = NextCounterValue(shown, Wallet::Balance(currency));
    show(AsFloatText(shown));
  }
  // Writes the exact balance in plain digits, in the same frame as the last step, so from 0 to 100
  // the 91 is replaced before it is seen.
  show(std::to_string(Wallet::Balance(currency)));
  IsUpdating(currency) = false;
}

}  // namespace tavix
