// The garage's plate tab: a grid of the owned plates, the free slots and a button for one more slot. Touching a plate
// puts it on the car on the stand and saves that car; a plate is on one car at most. The plate shop opens from here.
#pragma once

#include <vector>

#include "game/plates/license_base.h"
#include "platform/ui/text.h"

namespace tavix {

struct CarSaveData;

class LicenseTab : public Component {
 public:
  Ref<Node> licensesScrollViewContent;
  Ref<Node> licenseStorePopup;
  /// Hidden while the shop is open.
  Ref<Node> tabManagerObject;
  Ref<Node> buyPopup;
  Ref<Text> priceText;
  Ref<Node> insufficientFundsPopup;
  Ref<Node> addCapacityButton;
  Template emptyLicenseTemplate;
  std::vector<Ref<LicenseBase>> licenseScripts;

  void UpdateUI();
  void SelectLicense(int index);
  void AddButtonEventListener(int index);
  void HideAllBordersFromSelected();
  void ShowStore();
  void BuyCapacityButton();
  void BuyCapacity();

  /// The stored record of the car whose plate the tab changes: the player's selected car. Null without one.
  static std::shared_ptr<CarSaveData> ShownCar();
  /// Puts `plate` on `shown`; a car that had it gets the shown car's old plate, so no plate is on two cars.
  static void PutOn(std::vector<std::shared_ptr<CarSaveData>>& cars, CarSaveData& shown, const std::string& plate);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tavix
