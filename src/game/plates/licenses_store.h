// The plate shop: pick a country, type a plate, ask whether it is free, see its price and buy it. A plate has one
// owner among all players: its record in the backend's registry is only ever created, never overwritten.
#pragma once

#include <optional>
#include <vector>

#include "game/plates/license_base.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class LicenseTab;

class LicensesStore : public Component {
 public:
  Ref<Node> licenseScriptsParent;
  Ref<Button> searchButton, buyButton;
  Ref<Text> priceText;
  Ref<Image> priceIcon;
  SpritePtr coinSprite, premiumCoinSprite;
  /// The price is drawn in its currency's colour.
  Color coinColor, premiumCoinColor;
  Ref<Node> insufficientFundsPopup;
  Ref<LicenseTab> licenseTabScript;
  /// The country name over the plate.
  Ref<Text> countryName;
  LicenseBase::Country currentCountry = LicenseBase::Country::KSA;
  std::vector<Ref<LicenseBase>> licenseScripts;
  Ref<LicenseBase> selectedLicense;
  /// The price of the plate last found free; none while Buy is off.
  std::optional<plates::Price> selectedPriceInfo;

  void NextCountry();
  void PreviousCountry();
  void Search();
  void BuyLicense();
  void ClearUI();
  void ClearPrice();
  void ShowCountry(LicenseBase::Country country);

  bool IsSearching() const { return isSearching_; }
  bool IsBuying() const { return isBuying_; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void SetSearching(bool searching);
  void ShowTaken(const std::string& ownerID);

  bool isSearching_ = false;
  bool isBuying_ = false;
  /// Counts look-ups, so that the answer to one that an edit or a new country made stale is dropped.
  int lookup_ = 0;
};

}  // namespace tavix
