// The garage panel of the main menu: its tabs (cars, adjust, colour, plates, decals, drivers), the owned cars and the
// store, the tuning sliders, the colour picker with the options of each part, and the bill. Content lays it out and
// fills these fields; this holds what they do.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/garage/car_trade.h"
#include "game/garage/tuning.h"
#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class Button;
class ColorPicker;
class Garage;
class Image;
class PurchaseBill;
class Slider;
class Text;
class TextField;
class Toggle;
class VKT_CarControllerV3;

/// A car's tile in the owned list or the store.
class CarTile : public Component {
 public:
  Ref<Button> button;
  Ref<Image> picture;
  Ref<Text> caption;
  Ref<Node> border;  ///< Shown on the tile of the car on the stand.
  int index = 0;
};

/// One tuning slider, for one value of one axle.
class TuningSlider : public Component {
 public:
  Ref<Slider> slider;
  Ref<Text> valueText;
  Tuning tuning = Tuning::RimSize;
  Axle axle = Axle::Both;
};

class CarModificationBuilder;

/// Sets each slider's range, value and caption from the car. The sliders raise their events: callers mute them.
void ShowTuning(const std::vector<Ref<TuningSlider>>& sliders, const CarModificationBuilder& builder);

enum class PaintTarget { Body, Rims, Glass, Smoke, Underlight };

inline constexpr int PaintTargetCount = 5;

class GaragePanel : public Component {
 public:
  static inline Ref<GaragePanel> Instance;
  enum Tab { Cars, Adjust, Colour, Licenses, Decals, Drivers, TabCount };

  Ref<Garage> garage;
  Ref<CarTrade> trade;
  Ref<PurchaseBill> bill;
  std::array<Ref<Node>, TabCount> tabs;
  std::array<Ref<Button>, TabCount> tabButtons;

  // The cars tab.
  Ref<Node> myCarsTab, storeTab;
  Ref<Button> myCarsButton, storeButton;
  Template carTileTemplate;
  Ref<Node> ownedList, categoryList, storeList;
  Ref<Button> sellButton, addSlotButton, buyButton;
  Ref<Text> carName, priceText, stockText, slotsText;
  Ref<Node> insufficientFundsPopup, capacityPopup, sellPopup;
  Ref<Text> capacityText, sellText;

  std::vector<Ref<TuningSlider>> sliders;
  /// In the store, beside the owned cars and under the tuning: each takes the car on the stand for a drive.
  std::vector<Ref<Button>> testDriveButtons;

  // The colour tab: one picker for the part chosen, and the options of that part.
  Ref<ColorPicker> picker;
  std::array<Ref<Button>, PaintTargetCount> paintButtons;
  std::array<Ref<Node>, PaintTargetCount> paintChosen, paintOptions;
  Ref<Text> paintCaption;
  Ref<Slider> metallicSlider;
  Ref<Button> chromeButton, matteButton;
  Ref<Node> chromeChosen, matteChosen;
  Ref<Toggle> rainbowToggle, underlightToggle, pulseToggle, policeToggle;
  PaintTarget paintTarget = PaintTarget::Body;
  // Writing on the windows: what is typed is kept, and shown masked.
  Ref<TextField> frontGlassField, rearGlassField;
  Ref<Text> glassPreview;
  std::vector<Ref<Button>> inkButtons;
  std::vector<Color> inks;
  Ref<Button> writeButton;
  Color selectedInk = Colors::White;

  int currentTab = -1;
  int selectedCategory = 0;
  bool isInStore = false;

  void ChangeTab(int tab);
  void ShowMyCars();
  void ShowStore();
  void SelectOwnedCar(int index);
  void SelectCategory(int category);
  void SelectStoreCar(int position);
  /// The store's buy button.
  void BuyCar();
  /// The slot offer's confirmation.
  void BuyCapacity();
  void OfferCapacity();
  void AskToSell();
  void SellCar();
  void ClosePopups();
  /// Puts the stored look back on the stand and empties the bill.
  void Discard();
  void Pay();
  /// The discard pop-up's two choices.
  void DiscardAndGoOn();
  void PayAndGoOn();
  /// Sets every slider from the car on the stand.
  void Refresh();
  /// Drives the car on the stand on the proving ground; unpaid changes are paid or discarded first.
  void TestDriveButton();
  void GoToTestDriveScene();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void BuildOwnedTiles();
  void BuildStoreTiles();
  void MarkTiles(const Ref<Node>& list, int index);
  void ShowPrice();
  void Answer(CarTrade::Result result);
  void OnSlider(TuningSlider& control, float value);
  void ChoosePaint(PaintTarget target);
  void RefreshPaint();
  void OnColour(Color color);
  void OnMetallic(float value);
  void OnChrome(bool chrome);
  void OnRainbow(bool on);
  void OnUnderlight(bool on);
  void OnPulse(bool on);
  void OnPolice(bool on);
  void OnFlash(bool pulse, bool on);
  void WriteOnGlass();
  /// The car on the stand spins its wheels while the smoke is chosen, and is put back after.
  void Burnout(bool on);
  void ShowPopup(const Ref<Node>& popup);
  void AfterSelection();
  /// The camera frames what the tab works on.
  void Frame(int tab);

  bool refreshing_ = false;
  Ref<VKT_CarControllerV3> burnoutCar_;
  bool burningOut_ = false;
};

}  // namespace tavix
