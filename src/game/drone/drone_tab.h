// The drone garage of the main menu: the four catalogue drones on their stands, one in focus, to buy for coins, to
// choose for the open world, and to paint in the modification tab. Changes show on the drone at once and are priced
// line by line in the drone bill; only paying stores them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/callbacks.h"
#include "game/shell/records/drone_save_data.h"
#include "platform/color.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace tavix {

class Button;
class ColorPicker;
class DroneModificationBuilder;
class DronePurchaseBill;
class Image;
class ParticleSystem;
class Slider;
class Text;

inline constexpr int DroneCount = 4;

class DroneTab : public Component {
 public:
  static inline Ref<DroneTab> Instance;
  static constexpr const char* DRONE_PATH_PREFIX = "Drones/";
  static constexpr std::array<const char*, DroneCount> dronePaths{"Drone_01", "Drone_02", "Drone_03", "Drone_04"};
  /// Coins, before the discount.
  static constexpr std::array<int, DroneCount> dronePrices{10000, 15000, 20000, 30000};

  /// The catalogue index in focus; the player's own choice is PlayerStats::selectedDroneIndex.
  int selectedDroneIndex = 0;
  std::vector<Ref<Node>> drones;
  Ref<DroneModificationBuilder> droneModificationBuilder;
  /// The stored look of the drone in focus: what the bill compares with.
  DroneSaveData originalDroneSaveData;

  std::array<Ref<Node>, DroneCount> spawnPoints;
  std::array<Ref<ParticleSystem>, DroneCount> droneWind;
  Ref<Button> buyButton, selectButton, modifyButton;
  /// What stands in the price's place for a drone that the player has: in use, or only owned.
  Ref<Node> inUseMark, ownedMark;
  Ref<Node> priceIcon, dronesTab, droneColorTab, buyPopup, insufficientFundsPopup;
  Ref<Text> buyPopupPriceText, priceText;
  Ref<DronePurchaseBill> dronePurchaseBill;
  /// The car garage that this panel was opened from, shown again on the way back.
  Ref<Node> garagePanel;
  /// Refresh of the modification controls, joined by the modification tab while it is open.
  Event<> UpdateUI;

  /// From the car garage: hides it and opens this panel. Leaving goes through the back stack.
  void DroneButton();
  /// Back to the car garage; with unpaid changes the discard pop-up asks first.
  void CarGarageButton();

  void NavButtons(bool next);
  /// The coin store, from the pop-up that says the coins are short; its back action comes back here.
  void RegisterBackAndOpenIAP();
  void ShowTitle();
  void BuySelectButton();
  void BuyDrone();
  void SelectButton();
  void ModifyButton();
  void ModifyBack();
  /// Commits the drone in focus's modified record; called by the bill after payment.
  void SaveDrone();
  void Navigate(int index);
  /// 0 for a name outside the catalogue.
  static int GetDroneIndexByName(std::string_view name);
  void CreateDrone();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;
  Routine BuildShowroom();
  void ShowPopup(const Ref<Node>& popup);
  void ReturnToShowroom();
  /// With unpaid changes, asks first and stays the newest back action (as `again`) until they are paid or put back.
  void LeaveUnlessUnpaid(void (DroneTab::*again)(), void (DroneTab::*leave)());
  void ReturnToGarage();
  /// Through the garage's black, or at once without a garage.
  void ThroughBlack(std::function<void()> whenBlack);
  int ShownPrice() const;

  RoutineHandle building_;
};

/// The body or the spokes: what the colour picker paints.
class DronePartIndicator : public Component {
 public:
  enum class Part { Body, Spokes };
  static inline Part selectedPart = Part::Body;

  Ref<Image> body;
  std::vector<Ref<Image>> spokes;
  Event<> OnPartChanged;

  void ChangePart();
  void UpdateUI();
};

class DroneColorTab : public Component {
 public:
  Ref<ColorPicker> colorpicker;
  Ref<Slider> stickerSizeSlider;
  /// Image 0 is no sticker; image j is sticker j - 1.
  std::vector<Ref<Image>> stickers;
  Ref<DronePartIndicator> dronePartIndicator;
  /// Set while the tab moves its own controls, so that their change events are ignored.
  bool manualChange = false;

  void OnColorChanged(Color color);
  /// -1 for none.
  void OnStickerChanged(int value);
  void OnStickerSliderChanged(float value);
  void UpdatePicker();
  void UpdateSliders();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  DroneModificationBuilder* Builder() const;
  void Bill() const;

  bool wired_ = false;
};

class DroneBillChangeItem : public Component {
 public:
  enum class ChangeType { BodyColor, SpokesColor, Sticker, StickerSize };
  /// Coins before the discount, by type.
  static constexpr std::array<int, 4> changePrices{200, 200, 1000, 50};

  ChangeType type = ChangeType::BodyColor;
  Ref<Text> valueText;

  int value() const { return value_; }
  void value(int amount);
  /// Prices the line again and gives its price.
  int UpdateUI();
  /// Puts the line's stored value back on the drone.
  void RemoveChange();

 private:
  int value_ = 0;
};

/// The price of one line: 0 when the edited record matches the stored one in the line's field.
int PriceDroneChange(DroneBillChangeItem::ChangeType type, const DroneSaveData& edited, const DroneSaveData& stored);

class DronePurchaseBill : public Component {
 public:
  /// Runs after the changes were discarded, or paid from the discard pop-up.
  Callback discardDelegate;
  Ref<Text> totalValueText;
  std::vector<Ref<DroneBillChangeItem>> droneBillChangeItems;
  Ref<Node> outerButtonObject, purchaseBillObject, insufficientFundsPopup, discardChangesPopup, contentTransform;

  int totalValue() const { return totalValue_; }
  void totalValue(int amount);

  void UpdateUI();
  void BuyChangesButton();
  /// Pays the total from the coins and stores the drone; false, changing nothing, when the coins fall short.
  bool BuyChanges();
  void ShowDiscardPopup();
  void DiscardChanges();
  void DiscardPopupBuyButton();

 private:
  int totalValue_ = 0;
};

}  // namespace tavix
