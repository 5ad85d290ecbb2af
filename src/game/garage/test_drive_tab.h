// The test drive's tuning panel: the garage's sliders over the driving view, working on the driven car, with a bill
// of its own. Handling is free and reaches the player's car when the player leaves; wheel parts and sizes are billed
// and paid for here. A car of the store may be tried in every way, and nothing of it is stored or charged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/garage/garage_panel.h"
#include "game/garage/purchase_bill.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace tavix {

class Button;
class CarModificationBuilder;
class CarSideIndicator;
class PartSelector;
class TuningSlider;
struct CarSaveData;

class TD_AdjustTab : public Component, public BillSubject {
 public:
  static inline Ref<TD_AdjustTab> Instance;

  Ref<PurchaseBill> purchaseBillScript;
  /// Which axle the per-axle sliders change: the same choice as the garage's.
  Ref<CarSideIndicator> carSideIndicator;
  std::vector<Ref<TuningSlider>> sliders;
  /// The wheel parts, each gone through with two arrows.
  std::vector<Ref<PartSelector>> parts;
  Ref<Node> panel;               ///< The sliders' card, slid in and out by ShowHide.
  std::vector<Ref<Node>> carUI;  ///< The driving controls, hidden while the panel is shown.
  Ref<Node> black;               ///< A dark backdrop behind the panel while it is shown.
  /// How long the panel takes to slide in or out, and its button to turn.
  static constexpr float SlideSeconds = 0.2f;
  Ref<Node> quitObject;  ///< The question whether to leave.
  Ref<Button> showHideButton, quitButton, leaveButton, stayButton, resetButton;

  /// The driven car's presets. A store car has none to offer, and none can be saved for it.
  PresetControls presets;

  Ref<CarModificationBuilder> carModificationBuilder;
  /// What the bill compares with and the handling sliders write: a copy of the driven car's record at first, the
  /// selected car's own record after a payment.
  std::shared_ptr<CarSaveData> originalCarSaveData;

  /// A car of the store, which the player does not own.
  static bool IsStoreCar();
  bool IsShown() const { return isShown_; }

  void ShowHide();
  void QuitTestDrive();
  /// Stores the free changes of an owned car, ends any connection to the rooms, and returns to the menu.
  void BackToMenu();
  void ResetDefaultSetup();
  /// Sets every slider from the car.
  void UpdateSliders();
  /// Stores the driven car into the player's selected car.
  void SaveCar();

  void PresetsInitialize();
  void GeneratePresetsUI();
  /// The car's handling as it stands, under that name, stored with the player's car at once and for nothing.
  void SaveNewPreset(const std::string& presetName);
  /// Onto the driven car alone: what differs from the panel's record goes on the bill.
  void LoadPreset(int presetIndex);
  void RemovePreset(int index);

  CarModificationBuilder* EditedCar() override;
  CarSaveData* StoredRecord() override;
  void StorePayment() override;
  /// Here a change is billed only when it costs something.
  bool ShowsFreeChanges() const override { return false; }

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  Routine TakeCar();
  void OnSlider(TuningSlider& control, float value);
  void OnPart(PartSelector& selector, bool next);
  void RefreshBill();
  /// Stores the builder's presets, with the free handling of the panel's record, into the player's selected car.
  void StorePresets();

  void GoToMenuScene();

  bool isShown_ = false;
  Tween slide_, turn_;
  bool refreshing_ = false;
  bool leaving_ = false;
};

}  // namespace tavix
