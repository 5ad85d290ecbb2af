// The garage panel of the main menu: its tabs (cars, adjust, colour, decals, plates, presets), the way to the drivers,
// the owned cars and the store, the tuning sliders, the colour picker with the options of each part, and the bill.
// Content lays it out and fills these fields; this holds what they do.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/garage/car_trade.h"
#include "game/garage/preset_list.h"
#include "game/garage/tuning.h"
#include "game/shell/records/time_stamp.h"
#include "platform/color.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace tavix {

class Button;
class CarSideIndicator;
class ColorPicker;
class CarImpoundedPanel;
class Garage;
class GarageTutorial;
class Image;
class OptionsToggle;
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
  Ref<Node> lock;    ///< Shown while the car is impounded.
  Ref<Text> TimeUntilUnlocked;
  int index = 0;

  /// Shows the lock and counts down to the release, or hides it for a car that is free.
  void SetLockedUntil(JDateTime lockedUntil);

 private:
  Routine Countdown();
  RoutineHandle timer_;
  std::int64_t lockedUntil_ = 0;
};

/// One tuning slider, for one value, of the axle chosen.
class TuningSlider : public Component {
 public:
  Ref<Slider> slider;
  Ref<Text> valueText;
  Tuning tuning = Tuning::RimSize;
};

/// One list of wheel parts, gone through with two arrows, for the axle chosen.
class PartSelector : public Component {
 public:
  Ref<Button> previous, next;
  Ref<Text> title;  ///< "3 / 20"
  Tuning part = Tuning::Rim;
};

class CarModificationBuilder;

/// Sets each slider's range, value and caption from the car. The sliders raise their events: callers mute them.
void ShowTuning(const std::vector<Ref<TuningSlider>>& sliders, const CarModificationBuilder& builder,
                Axle axle = Axle::Both);

/// What the colour tab works on. Stickers and the skin take no colour.
enum class PaintTarget { Body, Stickers, Rims, Glass, Smoke, Underlight };

inline constexpr int PaintTargetCount = 6;

class GaragePanel : public Component {
 public:
  static inline Ref<GaragePanel> Instance;
  /// The presets live on the adjust tab: theirs is never offered.
  enum Tab { Cars, Adjust, Colour, Decals, Licenses, PresetsTab, TabCount };
  /// The drivers' wardrobe, which takes the tabs' place: reached by its own button beside them, not as a tab.
  static constexpr int Drivers = TabCount;
  static constexpr int ViewCount = TabCount + 1;

  Ref<Garage> garage;
  Ref<CarTrade> trade;
  Ref<PurchaseBill> bill;
  /// Each tab's card, then the drivers'. The presets have none.
  std::array<Ref<Node>, ViewCount> tabs;
  /// Each tab's button, then the drivers' button.
  std::array<Ref<Button>, ViewCount> tabButtons;
  /// Over the whole screen, black for a moment while the garage changes to the drivers or the drones and back; it
  /// takes the touches meanwhile.
  Ref<Image> fadeBackground;
  static constexpr float FadeSeconds = 0.2f, BlackSeconds = 0.5f;

  // The cars tab.
  Ref<Node> myCarsTab, storeTab;
  Ref<Button> myCarsButton, storeButton;
  /// The chosen one of the two is lit.
  Ref<OptionsToggle> myCarsTabButton, storeTabButton;
  Template carTileTemplate;
  Ref<Node> ownedList, categoryList, storeList;
  Ref<Button> sellButton, addSlotButton, buyButton, storeTestDriveButton;
  Ref<Text> carName, priceText, stockText, slotsText;
  Ref<Image> priceIcon;  ///< A coin, or a blue coin.
  Ref<Node> insufficientFundsPopup, capacityPopup, sellPopup, buyPopup;
  /// For a car paid in blue coins.
  Ref<Node> insufficientBlueCoinsPopup;
  Ref<Text> capacityText, sellText, buyPopupText;
  /// The slot offer's heading: a full garage says so, a garage with room left only offers one more.
  Ref<Text> capacityTitle;
  // How the car on the stand goes: its class, and bars from the least to the most of the catalogue.
  Ref<Node> performancePanel;
  Ref<Text> carCategory;
  Ref<Image> accelerationBar, topSpeedBar, nitroBar;

  // The adjust tab: the axle chosen, the wheel parts, the sliders, the bumpers, the stock handling, the test drive.
  Ref<CarSideIndicator> sideIndicator;
  /// The same choice beside the rims' colour.
  Ref<CarSideIndicator> rimSideIndicator;
  std::vector<Ref<PartSelector>> parts;
  std::vector<Ref<TuningSlider>> sliders;
  Ref<Button> frontBumperButton, rearBumperButton, resetButton, testDriveButton;
  /// The editing tabs' buttons and the drivers' button, hidden in the store and for a player with no car. The
  /// presets tab's stays hidden.
  std::vector<Ref<Node>> tabsToBeHidden;
  /// After a car is shown, how long the lists ignore another choice.
  static constexpr float SelectionGuardSeconds = 0.25f;

  // The presets on the adjust tab: one row each, saved under a name, loaded onto the car, deleted after a question.
  Template presetRowTemplate;
  Ref<Node> presetsParent;
  Ref<Button> saveNewPresetButton, savePresetButton, removeButton;
  Ref<Node> saveNewPresetWindow, removePresetWindow;
  Ref<TextField> presetNameInput;

  Ref<GarageTutorial> tutorial;
  Ref<CarImpoundedPanel> impoundedPanel;
  /// Under the owned cars: the selected car's drive, shown only to a player who owns one.
  Ref<Button> ownedTestDriveButton;

  // The colour tab: one picker for the part chosen, and the options of that part.
  Ref<ColorPicker> picker;
  std::array<Ref<Button>, PaintTargetCount> paintButtons;
  std::array<Ref<Node>, PaintTargetCount> paintChosen, paintOptions;
  Ref<Text> paintCaption;
  Ref<Slider> metallicSlider;
  Ref<Button> chromeButton, matteButton;
  Ref<Node> chromeChosen, matteChosen;
  Ref<Toggle> rainbowToggle, underlightToggle, pulseToggle, policeToggle;
  // Stickers over the paint, the first of them none; and the skin of the cars that have one.
  std::vector<Ref<Button>> stickerButtons;
  std::vector<Ref<Node>> stickerChosen;
  Ref<Slider> stickerSizeSlider;
  Ref<Node> stickerSizeRow, skinRow;
  Ref<Toggle> skinToggle;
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
  /// From a screenshot share until the panel is shown again, which then keeps the tab it had.
  bool isTakingScreenshot = false;
  /// Shown on the tabs that leave the car or the driver in view, with room for it in the corner.
  Ref<Node> shareButton;
  /// Shown or hidden together, as a recording is ready or not.
  std::vector<Ref<Node>> recordButtons;
  void EnableRecordButtons(bool ready);
  /// A picture of the car on its stand, without the interface, shared with `description`.
  void ShareScreenshots(std::string description);

  /// One of the tabs, 0 to 5; from the drivers it goes through the black. Another number changes nothing.
  void ChangeTab(int tab);
  /// To the drivers' wardrobe, through the black, once any unpaid changes are settled.
  void CharButton();
  /// The wardrobe at once, as the main menu opens it.
  void ShowDrivers();
  /// Black over the screen in `FadeSeconds`; then `whenBlack`, and after `BlackSeconds` the screen comes back.
  void FadeThroughBlack(std::function<void()> whenBlack);
  bool IsFading() const;
  void ShowMyCars();
  void ShowStore();
  void SelectOwnedCar(int index);
  void SelectCategory(int category);
  void SelectStoreCar(int position);
  /// The store's buy button: a priced car asks first, a free one (or any during the tutorial) is taken at once.
  void BuySelectButton();
  /// Buys the car on the stand.
  void BuyCar();
  /// Takes the car on the stand to the test drive: a catalogue car as it comes, an owned car as stored; unpaid changes
  /// are paid or discarded first.
  void TestDrive();
  /// The slot offer's confirmation.
  void BuyCapacity();
  void OfferCapacity() { OfferSlot(false); }
  void OfferSlot(bool garageIsFull);
  void AskToSell();
  void SellCar();
  void ClosePopups();
  /// The newest pop-up's own back action, when one of the garage's pop-ups is open.
  void Dismiss();
  /// From a pop-up that found too few coins: it closes, and the coin store opens over the garage.
  void RegisterBackAndOpenIAP();
  /// Says that the plates are being upgraded and cannot be had for now.
  void LicenseNotAvailablePopup();
  /// Puts the stored look back on the stand and empties the bill.
  void Discard();
  void Pay();
  /// The discard pop-up's two choices.
  void DiscardAndGoOn();
  void PayAndGoOn();
  /// Sets every slider from the car on the stand.
  void Refresh();
  /// Rebuilds the owned cars' tiles, an empty one for each free slot.
  void BuildOwnedTiles();
  /// Shows the editing tabs' buttons with the owned cars, when there is a car, and hides them in the store.
  void UpdateHiddenItem();
  /// Lights the owned cars' or the store's switch and lets the other be pressed.
  void MarkCarsTab(bool store);
  /// The title bar names the tab, or the part of the car the colour tab works on.
  void ShowTitle();

  PresetControls Presets() const;
  void GeneratePresetsUI();
  /// The car's handling as it stands, under that name, kept at once and for nothing.
  void SaveNewPreset(const std::string& presetName);
  /// Onto the car on the stand alone: what differs from the stored car goes on the bill.
  void LoadPreset(int presetIndex);
  void RemovePreset(int index);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void BuildStoreTiles();
  /// Whether `view` may open now: a car of the player's own that is not impounded, and no unpaid changes where they
  /// must be settled first (asked then, and `view` opens after).
  bool MayOpen(int view);
  void Open(int view);
  /// Whether the selected car is impounded, which the impound panel then says.
  bool Impounded();
  void MarkTiles(const Ref<Node>& list, int index);
  /// A tile's press: the car it holds goes on the stand, with a click, unless it stands there already.
  void PressTile(const Ref<CarTile>& tile, int index, bool store);
  void ShowPrice();
  void Answer(CarTrade::Result result);
  void OnSlider(TuningSlider& control, float value);
  void OnPart(PartSelector& selector, bool next);
  void ToggleBumper(bool front);
  void UpdateBumperButtons();
  /// The handling of the car as it left the factory, onto the working copy: the bill shows what that changes.
  void ResetDefaultSetup();
  void UpdatePerformance();
  void OnSticker(int sticker);
  void OnStickerSize(float size);
  /// The skin is kept at once and costs nothing.
  void CarSkinActive(bool on);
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
  /// Its back action hides it, with the error sound when `errorOnClose` (unless a purchase from it closes it).
  void ShowPopup(const Ref<Node>& popup, bool errorOnClose = false);
  void AfterSelection();
  /// The camera frames what the tab works on.
  void Frame(int tab);

  bool refreshing_ = false;
  bool buyingCapacity_ = false;
  Ref<VKT_CarControllerV3> burnoutCar_;
  bool burningOut_ = false;
  Tween fading_;
  /// Whether a fade holds the back key, and whether back was allowed before it.
  bool holdingBack_ = false, backBefore_ = true;
};

}  // namespace tavix
