/*
 * Runs the tuning panel of a test drive. TakeCar waits for the driven car, then keeps its builder
 * and a copy of its record; until then the sliders, part arrows and presets do nothing. Input goes
 * through OnSlider or OnPart into the builder, and the bill compares the builder's record with
 * originalCarSaveData. Handling sliders write into that record as well, while SaveCar,
 * StorePresets and BackToMenu carry values to the player's selected car. The isInStore flag cuts a
 * borrowed car off from billing and storing.
 */
#include "game/garage/test_drive_tab.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "game/garage/car_side_indicator.h"
#include "game/garage/garage_panel.h"
#include "game/garage/tuning.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/store/ad_service.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/test_drive/test_drive.h"
#include "platform/log.h"
#include "platform/rooms.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

/// The offset that takes the card just past the edge of its parent that it stands nearer to.
Vec3 OffScreen(Node& card) {
  // In a parent 800 wide, a card spanning -390 to -90 has its centre left of 0, so it moves by
  // -(-90 + 400) = -310 and its right edge lands on the parent's left edge at -400. A card or
  // parent without a UiRect gives no offset, and the panel then appears in place.
  const Ref<UiRect> rect = card.Find<UiRect>();
  const Ref<UiRect> room = card.Parent() ? card.Parent()->Find<UiRect>() : nullptr;
  if (!rect || !room) return Vec3(0);
  const Rect at = rect->LocalRect();
  const float half = room->Size().x / 2;
  const float leftward = at.max.x + half, rightward = half - at.min.x;
  return Vec3(at.Center().x < 0 ? -leftward : rightward, 0, 0);
}

/// The player's selected car, when the player owns one.
std::shared_ptr<CarSaveData> SelectedCar() {
  return GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
}

}  // namespace

bool TD_AdjustTab::IsStoreCar() { return GameInstance::Instance && GameInstance::Instance->isInStore; }

void TD_AdjustTab::OnWake() {
  Instance = this;
  // From here on the bill asks this panel, not the garage's stand, for the car, the record and the
  // payment. Values it puts back change the car behind the sliders, so they are read again.
  if (purchaseBillScript) {
    purchaseBillScript->subject = this;
    purchaseBillScript->onRestored.Subscribe(this, [this] { UpdateSliders(); });
  }
  for (const Ref<TuningSlider>& control : sliders) {
    if (control && control->slider) {
      TuningSlider* held = control.Get();
      control->slider->onChanged.Subscribe(this, [this, held](float value) { OnSlider(*held, value); });
    }
  }
  // Ties a button to a method of this panel and passes over a button the scene leaves empty.
  const auto bind = [this](const Ref<Button>& button, void (TD_AdjustTab::*action)()) {
    if (button) button->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  };
  for (const Ref<PartSelector>& selector : parts) {
    if (!selector) continue;
    PartSelector* held = selector.Get();
    if (selector->previous) selector->previous->onClick.Subscribe(this, [this, held] { OnPart(*held, false); });
    if (selector->next) selector->next->onClick.Subscribe(this, [this, held] { OnPart(*held, true); });
  }
  // The per-axle sliders and part labels show one axle at a time, so another choice of side needs
  // them read again.
  if (carSideIndicator) carSideIndicator->OnSideChanged.Subscribe(this, [this] { UpdateSliders(); });
  bind(showHideButton, &TD_AdjustTab::ShowHide);
  bind(quitButton, &TD_AdjustTab::QuitTestDrive);
  bind(leaveButton, &TD_AdjustTab::BackToMenu);
  bind(resetButton, &TD_AdjustTab::ResetDefaultSetup);
  // Staying goes through BackManager, so the question is closed by the handler QuitTestDrive
  // registered, and that entry does not stay behind.
  if (stayButton) stayButton->onClick.Subscribe(this, [] { BackManager::Back(); });
  Show(panel, false);
  Show(quitObject, false);
}

void TD_AdjustTab::OnDestroy() {
  // Both pointers are cleared only while they still name this panel; one that has since taken its
  // place keeps them.
  if (purchaseBillScript && purchaseBillScript->subject == this) purchaseBillScript->subject = nullptr;
  if (Instance.Get() == this) Instance = nullptr;
}

void TD_AdjustTab::OnStart() { StartRoutine(TakeCar()); }

// Polls once a frame until the player's car exists and has its builder, then sets up the panel in
// order: the record copy first, since the bill compares against it, and the presets last, since
// their rows come from the builder.
Routine TD_AdjustTab::TakeCar() {
  while (!TestDrive::OwnCar() || !TestDrive::OwnCar()->node.Find<CarModificationBuilder>()) co_await NextFrame();
  const Ref<CarModificationBuilder> builder = TestDrive::OwnCar()->node.Find<CarModificationBuilder>();
  // The record goes on the car one frame after it is built; the panel shows the applied values.
  co_await NextFrame();
  co_await NextFrame();
  // The car may have gone during the two waits. The builder then stays unset, and the handlers
  // that need it return at once.
  if (!builder || !builder->saveData()) co_return;
  carModificationBuilder = builder;
  // A copy, not the car's own record: edits change the builder's record, and the difference
  // between the two is what the bill prices.
  originalCarSaveData = std::make_shared<CarSaveData>();
  originalCarSaveData->Copy(*builder->saveData());
  UpdateSliders();
  RefreshBill();
  PresetsInitialize();
}

void TD_AdjustTab::PresetsInitialize() {
  Show(presets.saveNewPresetWindow, false);
  if (IsStoreCar()) {
    // A borrowed car keeps no presets.
    if (presets.saveNewPresetButton) presets.saveNewPresetButton->interactable = false;
    return;
  }
  presets.BindSave(*this, [this](const std::string& name) { SaveNewPreset(name); });
  GeneratePresetsUI();
}

// Builds the rows afresh after each save or removal, because every row's callbacks hold an index
// into the list. With three presets, removing index 1 turns the old index 2 into 1.
void TD_AdjustTab::GeneratePresetsUI() {
  if (!carModificationBuilder) return;
  presets.ShowRows(
      *this, carModificationBuilder->waznyehPresets, [this](int index) { LoadPreset(index); },
      [this](int index) { RemovePreset(index); });
}

void TD_AdjustTab::SaveNewPreset(const std::string& presetName) {
  if (!carModificationBuilder || IsStoreCar()) return;
  CarModificationBuilder& builder = *carModificationBuilder;
  builder.waznyehPresets.push_back(TakePreset(builder, presetName));
  StorePresets();
  GeneratePresetsUI();
}

void TD_AdjustTab::LoadPreset(int presetIndex) {
  if (!carModificationBuilder) return;
  CarModificationBuilder& builder = *carModificationBuilder;
  if (presetIndex < 0 || presetIndex >= static_cast<int>(builder.waznyehPresets.size())) return;
  // The qualified name picks the free function; unqualified, the lookup would stop at this member
  // of the same name.
  tavix::LoadPreset(builder, builder.waznyehPresets[static_cast<std::size_t>(presetIndex)]);
  RefreshBill();
}

void TD_AdjustTab::RemovePreset(int index) {
  if (!carModificationBuilder || IsStoreCar()) return;
  auto& list = carModificationBuilder->waznyehPresets;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("Index of preset to be  removed is out of bounds!");
    return;
  }
  list.erase(list.begin() + index);
  StorePresets();
  GeneratePresetsUI();
}

// Stores the presets without giving away unpaid changes: the values come from originalCarSaveData,
// not from the builder's record, and only the preset list is taken from the builder.
void TD_AdjustTab::StorePresets() {
  const std::shared_ptr<CarSaveData> selected = IsStoreCar() ? nullptr : SelectedCar();
  if (!selected || !originalCarSaveData || !carModificationBuilder || !carModificationBuilder->saveData()) return;
  // The builder's own record keeps them too, so that a later payment does not take them away again.
  carModificationBuilder->saveData()->waznyehPresets = carModificationBuilder->waznyehPresets;
  CarSaveData stored;
  stored.Copy(*originalCarSaveData);
  stored.waznyehPresets = carModificationBuilder->waznyehPresets;
  selected->Copy(stored);
  // From now on the panel's record is the selected car's own, so later handling writes go straight
  // into it and reach disk with the next SaveStats.
  originalCarSaveData = selected;
  GameInstance::carSaveData = selected;
  GameInstance::SaveStats();
}

CarModificationBuilder* TD_AdjustTab::EditedCar() {
  // A store car is tried, never billed.
  return IsStoreCar() ? nullptr : carModificationBuilder.Get();
}

CarSaveData* TD_AdjustTab::StoredRecord() { return IsStoreCar() ? nullptr : originalCarSaveData.get(); }

// Storing also makes originalCarSaveData equal to the builder's record, so the paid changes no
// longer count as differences.
void TD_AdjustTab::StorePayment() { SaveCar(); }

void TD_AdjustTab::RefreshBill() {
  if (purchaseBillScript && !IsStoreCar()) purchaseBillScript->UpdateUI();
  // Done after the update, so that the bill stays off the screen whenever the panel is hidden,
  // whatever the update did to it.
  if (purchaseBillScript && !isShown_ && purchaseBillScript->purchaseBillObject)
    purchaseBillScript->purchaseBillObject->SetActive(false);
  UpdateSliders();
}

void TD_AdjustTab::UpdateSliders() {
  if (!carModificationBuilder) return;
  const CarModificationBuilder& builder = *carModificationBuilder;
  // Setting a slider from the car can raise onChanged, and OnSlider would write the shown value
  // back to the car. The flag makes it ignore those calls, so it must enclose everything that sets
  // a slider.
  refreshing_ = true;
  ShowTuning(sliders, builder, CarSideIndicator::selectedSide);
  for (const Ref<PartSelector>& selector : parts) {
    if (selector && selector->title)
      selector->title->text = PartLabel(builder, selector->part, CarSideIndicator::selectedSide);
  }
  refreshing_ = false;
}

void TD_AdjustTab::OnSlider(TuningSlider& control, float value) {
  if (refreshing_ || !carModificationBuilder) return;
  CarModificationBuilder& builder = *carModificationBuilder;
  // Handling is free: it goes into the panel's record, and with it to the player's car on leaving.
  const bool free = IsHandling(control.tuning);
  const Axle side = CarSideIndicator::selectedSide;
  WriteTuning(builder, control.tuning, side, value, free ? originalCarSaveData.get() : nullptr);
  if (control.valueText) {
    // The text is read back from the builder instead of using the slider's value: a rim size of
    // 17.8 is written as 17, and the label must say 17.
    control.valueText->text = TuningValueText(control.tuning, ReadTuning(builder, control.tuning, side));
  }
  if (!IsStoreCar() && purchaseBillScript) purchaseBillScript->UpdateUI();
}

void TD_AdjustTab::OnPart(PartSelector& selector, bool next) {
  if (!carModificationBuilder) return;
  CarModificationBuilder& builder = *carModificationBuilder;
  StepPart(builder, selector.part, CarSideIndicator::selectedSide, next);
  if (selector.title) selector.title->text = PartLabel(builder, selector.part, CarSideIndicator::selectedSide);
  if (!IsStoreCar() && purchaseBillScript) purchaseBillScript->UpdateUI();
}

// Resets handling for the chosen axle, and mass, traction and slip whichever axle is chosen. An
// owned car is priced again; RefreshBill updates the sliders too, so the other branch does that
// alone.
void TD_AdjustTab::ResetDefaultSetup() {
  if (!carModificationBuilder || !carModificationBuilder->saveData()) return;
  ResetToStock(*carModificationBuilder, CarSideIndicator::selectedSide);
  if (!IsStoreCar()) {
    RefreshBill();
  } else {
    UpdateSliders();
  }
}

void TD_AdjustTab::ShowHide() {
  isShown_ = !isShown_;
  // A hide still under way would otherwise end by deactivating the panel that is now being shown.
  slide_.Stop();
  turn_.Stop();
  if (panel) {
    // In from the side of the screen it stands by, and out the same way.
    const Vec3 away = OffScreen(*panel);
    if (isShown_) {
      panel->SetActive(true);
      panel->SetLocalPosition(away);
      slide_ = Animate(LocalPositionOf(*panel)).To(Vec3(0), SlideSeconds).With(Ease::Flash);
    } else {
      Node* card = panel.Get();
      slide_ = Animate(LocalPositionOf(*panel)).To(away, SlideSeconds).With(Ease::Flash).Then([card] {
        card->SetActive(false);
        // Back to its rest position while inactive.
        card->SetLocalPosition(Vec3(0));
      });
    }
  }
  // The button turns over while the panel is in, and back again; the driving controls return once it is out.
  const float from = isShown_ ? 0.f : 180.f, to = isShown_ ? 180.f : 360.f;
  // Its face turns, not the key shown on its edge.
  Node* button = !showHideButton         ? nullptr
                 : showHideButton->image ? &showHideButton->image->node
                                         : &showHideButton->node;
  const auto turn = [button](float angle) {
    if (button) button->SetLocalRotation(AngleAxis(angle, Axis::Forward));
  };
  if (isShown_) {
    Show(black, true);
    for (const Ref<Node>& controls : carUI) Show(controls, false);
    turn_ = Animate(from, turn).To(to, SlideSeconds).With(Ease::Flash);
  } else {
    turn_ = Animate(from, turn).To(to, SlideSeconds).With(Ease::Flash).Then([this, turn] {
      // 360 and 0 degrees look the same, so this reset is not seen, and the next opening turns
      // from 0 again.
      turn(0);
      Show(black, false);
      for (const Ref<Node>& controls : carUI) Show(controls, true);
    });
  }
  if (purchaseBillScript) {
    if (isShown_ && !IsStoreCar()) {
      purchaseBillScript->UpdateUI();
    } else if (purchaseBillScript->purchaseBillObject) {
      purchaseBillScript->purchaseBillObject->SetActive(false);
    }
  }
}

void TD_AdjustTab::QuitTestDrive() {
  // An unpaid total must be settled first: discarding puts the stored values back and then goes on
  // to BackToMenu. Changes that cost nothing leave the total at 0 and go straight to the question.
  if (purchaseBillScript && purchaseBillScript->totalValue != 0) {
    purchaseBillScript->discardDelegate = Callback(this, [this] { BackToMenu(); });
    purchaseBillScript->ShowDiscardPopup();
    return;
  }
  if (isShown_) ShowHide();
  if (!quitObject) return BackToMenu();
  Show(quitObject, true);
  BackManager::RegisterBack(Callback(this, [this] { Show(quitObject, false); }));
}

void TD_AdjustTab::SaveCar() {
  // A borrowed car never takes the place of one the player owns.
  const std::shared_ptr<CarSaveData> selected = IsStoreCar() ? nullptr : SelectedCar();
  if (!selected || !carModificationBuilder || !carModificationBuilder->saveData()) return;
  // Copies the whole working record, parts and sizes included, so for an owned car it belongs
  // after the payment.
  selected->Copy(*carModificationBuilder->saveData());
  originalCarSaveData = selected;
  GameInstance::carSaveData = selected;
  GameInstance::SaveStats();
}

void TD_AdjustTab::BackToMenu() {
  // Leaving may be asked for twice, by the button and by the discard pop-up, or again while the
  // connection closes; only the first call goes through.
  if (std::exchange(leaving_, true)) return;
  const std::shared_ptr<CarSaveData> selected = SelectedCar();
  if (!IsStoreCar() && selected && originalCarSaveData) {
    // Copies the panel's record, not the builder's, so free handling is kept and unpaid changes
    // are dropped. After a payment or a stored preset both pointers name one record, and there is
    // nothing to copy.
    if (originalCarSaveData != selected) selected->Copy(*originalCarSaveData);
    originalCarSaveData = selected;
    GameInstance::SaveStats();
  }
  // A store car was only borrowed: the next drive is the player's own car again.
  GameInstance::carSaveData = selected;
  // Cleared only after the store check above, which reads this same flag.
  if (GameInstance::Instance) GameInstance::Instance->isInStore = false;
  GameInstance::disconnectedIntentionally = true;
  // The menus connect afresh, which they cannot while this connection is still closing: the menu waits for its end.
  if (Rooms::IsConnected()) {
    // Subscribed before disconnecting, so that the end of the connection cannot be missed.
    Rooms::Events().disconnected.Subscribe(this, [this](DisconnectCause) { GoToMenuScene(); });
    Rooms::Disconnect();
    return;
  }
  GoToMenuScene();
}

// Loads the menu as the interstitial's callback, or directly when there is no ad service.
void TD_AdjustTab::GoToMenuScene() {
  const auto load = [] { LoadingOverlay::LoadScene("MainMenu"); };
  if (MediationAdvertismentsBase::Instance) {
    MediationAdvertismentsBase::Instance->ShowInterstitial(Callback(this, load));
  } else {
    load();
  }
}

}  // namespace tavix
