/*
 * Sells plates in two steps: Search asks the registry whether the typed plate is free and prices
 * it, and BuyLicense has the registry record it before the coins are taken and the plate joins the
 * player's list. A price in selectedPriceInfo is what makes buying possible. ClearPrice removes it
 * after an edit or a change of country, and raises lookup_ so that an answer still on its way is
 * dropped. isSearching_ and isBuying_ keep a second request from starting while one is open.
 */
#include "game/plates/licenses_store.h"

#include <fmt/format.h>

#include "game/online/online_manager.h"
#include "game/plates/license_tab.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/arabic.h"
#include "platform/scene.h"

namespace tavix {
namespace {

/// "Owner of the plate", shaped and in display order: it stands after the name.
constexpr const char* OwnerLabelArabic = ": ةﺮﻤﻨﻟا ﻚﻟﺎﻣ";

Currency CurrencyOf(const plates::Price& price) { return price.IsPremium() ? Currency::PremiumCoins : Currency::Coins; }

}  // namespace

void LicensesStore::OnEnable() {
  if (!licenseScriptsParent) return;
  licenseScripts = licenseScriptsParent->FindAllInChildren<LicenseBase>(Search::All);
  if (licenseScripts.empty()) return;
  for (const Ref<LicenseBase>& plate : licenseScripts) {
    // An edit after a search prices the plate anew: Buy acts only on the plate that was priced.
    plate->onEdited.Subscribe(this, [this] {
      // With neither a price nor a search there is nothing to take back, so ordinary typing passes
      // through.
      if (selectedPriceInfo || isSearching_) ClearPrice();
    });
  }
  ShowCountry(licenseScripts.front()->licenseCountry);
}

void LicensesStore::OnDisable() {
  if (insufficientFundsPopup) insufficientFundsPopup->SetActive(false);
  // The counterpart of the Subscribe in OnEnable, which runs again at each opening; without it the
  // handlers would pile up.
  for (const Ref<LicenseBase>& plate : licenseScripts)
    if (plate) plate->onEdited.Unsubscribe(Owner(*this));
}

void LicensesStore::ShowCountry(LicenseBase::Country country) {
  currentCountry = country;
  for (const Ref<LicenseBase>& plate : licenseScripts) {
    const bool shown = plate->licenseCountry == country;
    plate->node.SetActive(shown);
    if (shown) selectedLicense = plate;
  }
  if (countryName) countryName->text = plates::CountryName(country, IsArabic());
  // Comes last because it empties selectedLicense, which by now has to be the new country's plate.
  ClearUI();
}

void LicensesStore::NextCountry() {
  // The last country is followed by the first: with fifteen of them, (14 + 1) % 15 = 0.
  ShowCountry(static_cast<LicenseBase::Country>((static_cast<int>(currentCountry) + 1) % plates::NUMBER_OF_COUNTRIES));
}

void LicensesStore::PreviousCountry() {
  const int count = plates::NUMBER_OF_COUNTRIES;
  // The count is added before the remainder is taken, because -1 % 15 is -1 in C++. From the first
  // country this gives (0 + 15 - 1) % 15 = 14.
  ShowCountry(static_cast<LicenseBase::Country>((static_cast<int>(currentCountry) + count - 1) % count));
}

void LicensesStore::ClearUI() {
  if (selectedLicense) selectedLicense->ClearAllFields();
  // Emptying the fields can already lead here through onEdited, but just when a price or a search
  // was open. The direct call also covers the other cases, such as the first opening.
  ClearPrice();
}

void LicensesStore::ClearPrice() {
  ++lookup_;  // An answer on its way is for a plate that is no longer shown.
  SetSearching(false);
  if (!isBuying_ && buyButton) buyButton->interactable = false;
  // A purchase that is refused later looks at this too: if the plate was edited meanwhile, there
  // is no price and Buy stays off.
  selectedPriceInfo.reset();
  if (priceText) priceText->text.clear();
  if (priceIcon) priceIcon->node.SetActive(false);
}

void LicensesStore::SetSearching(bool searching) {
  isSearching_ = searching;
  if (searchButton) searchButton->interactable = !searching;
}

void LicensesStore::Search() {
  // Validate stands last because it opens a message box, which should not appear while a search or
  // a purchase is running.
  if (isSearching_ || isBuying_ || !selectedLicense || !selectedLicense->Validate()) return;
  const OnlineManager* online = OnlineManager::Instance.Get();
  if (!online || !online->IsAuthenticated()) {
    NoteMessage::ShowMessage("", Translation::Get("backend not authenticated"));
    return;
  }
  SetSearching(true);
  // Each search gets its own number. If this one is 4 and the player then edits the plate,
  // ClearPrice makes lookup_ 5 and the answer to 4 is ignored.
  const int lookup = ++lookup_;
  const Ref<LicenseBase> plate = selectedLicense;
  OnlineManager::Instance->SerachLicensePlates(plate->GetLicensePlate(), static_cast<int>(plate->licenseCountry),
                                               {this, [this, lookup, plate](bool free, const std::string& ownerID) {
                                                  // An outdated answer needs no tidying up: the
                                                  // ClearPrice that outdated it has also ended the
                                                  // search.
                                                  if (lookup != lookup_ || !plate) return;
                                                  // The search stays open until ShowTaken has asked
                                                  // for the owner's name, so the search button remains
                                                  // locked until then.
                                                  if (!free) return ShowTaken(ownerID);
                                                  // The fields are still those that were searched,
                                                  // since an edit would have changed the number
                                                  // checked above.
                                                  selectedPriceInfo = plate->CalculatePrice();
                                                  const bool premium = selectedPriceInfo->IsPremium();
                                                  priceIcon->node.SetActive(true);
                                                  priceIcon->sprite = premium ? premiumCoinSprite : coinSprite;
                                                  priceIcon->color = priceText->color =
                                                      premium ? premiumCoinColor : coinColor;
                                                  priceText->text = fmt::format("{}", selectedPriceInfo->price);
                                                  buyButton->interactable = true;
                                                  SetSearching(false);
                                                }});
}

void LicensesStore::ShowTaken(const std::string& ownerID) {
  // Takes over the running number without raising it: the name belongs to the same search, and an
  // edit while it is on its way drops the message as well.
  const int lookup = lookup_;
  OnlineManager::Instance->GetPlayerName(
      ownerID, {this, [this, lookup](const std::optional<std::string>& name) {
                  if (lookup != lookup_) return;
                  const std::string text = Translation::Get("license not available");
                  // Without a name the message just says that the plate is not available.
                  if (!name || name->empty()) {
                    NoteMessage::ShowMessage("", text);
                  } else {
                    const std::string shown = Arabic::ToDisplay(*name);
                    NoteMessage::ShowMessage("", text, IsArabic() ? shown + OwnerLabelArabic : "Owner: " + shown);
                  }
                  SetSearching(false);
                }});
}

void LicensesStore::BuyLicense() {
  if (!selectedPriceInfo || isBuying_ || !selectedLicense || !GameInstance::playerStats) return;
  PlayerStats& stats = *GameInstance::playerStats;
  // With 5 plates in 5 slots the tab's popup for one more slot opens in place of the purchase. The
  // price is dropped, so the plate has to be searched again afterwards.
  if (stats.licenses.size() >= static_cast<std::size_t>(stats.licenseCapacity)) {
    ClearPrice();
    if (licenseTabScript) licenseTabScript->BuyCapacityButton();
    return;
  }
  // What was clicked is bought, whatever is typed while the registry answers.
  const plates::Price price = *selectedPriceInfo;
  const Currency currency = CurrencyOf(price);
  const int amount = static_cast<int>(price.price);
  // This is just a check. The coins are taken in the callback below, once the registry has
  // accepted the plate, so a refusal costs nothing.
  if (!Wallet::CanAfford(currency, amount)) {
    insufficientFundsPopup->SetActive(true);
    BackManager::RegisterBack({this, [this] { insufficientFundsPopup->SetActive(false); }});
    ClearPrice();
    return;
  }
  LicensePlate record{.LicenseString = selectedLicense->GetLicensePlate(),
                      .Value = selectedLicense->CalculateValue(),
                      .Country = static_cast<int>(selectedLicense->licenseCountry)};
  // Holds off Search and a second Buy until the registry answers, so both callbacks have to reset
  // it.
  isBuying_ = true;
  buyButton->interactable = false;
  const std::string plate = record.LicenseString;
  const Callback bought{this, [this, plate, currency, amount] {
                          // Reset before ClearUI, because ClearPrice leaves the Buy button alone
                          // while a purchase is running.
                          isBuying_ = false;
                          Wallet::Add(currency, -amount);
                          GameInstance::playerStats->licenses.push_back(plate);
                          // Saved after both the payment and the new plate, and before the tab
                          // rebuilds its grid from the list.
                          GameInstance::SaveStats();
                          if (TitleBar::Instance) TitleBar::Instance->UpdateCoins();
                          if (licenseTabScript) licenseTabScript->UpdateUI();
                          ClearUI();
                          NoteMessage::ShowMessage("", Translation::Get("license purchased"));
                        }};
  const Callback refused{this, [this] {
                           isBuying_ = false;
                           // The plate stays priced, so that Buy can be pressed again.
                           if (selectedPriceInfo && buyButton) buyButton->interactable = true;
                         }};
  OnlineManager::Instance->AddLicensePlate(record, bought, refused);
}

}  // namespace tavix
