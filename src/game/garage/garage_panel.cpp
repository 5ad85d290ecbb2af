/*
 * Runs the garage screen: its tabs, the owned and catalogue cars, trading, tuning, paint and
 * presets. Waking subscribes the handlers, and an ordinary enabling opens the cars tab. A tab
 * press asks MayOpen before Open switches views. Choosing a car sets IsSelectingCar and has the
 * garage rebuild its preview; AfterSelection then updates the panel and later lifts the guard.
 * Edits go to the preview's builder and on to the bill, while handling, bumpers and the skin are
 * stored at once. While values are written back into the controls, refreshing_ keeps their
 * handlers from treating them as edits.
 */
#include "game/garage/garage_panel.h"

#include <fmt/format.h>

#include <utility>

#include "game/garage/car_impounded_panel.h"
#include "game/garage/car_side_indicator.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage.h"
#include "game/garage/garage_sounds.h"
#include "game/garage/garage_tab_button.h"
#include "game/garage/garage_tutorial.h"
#include "game/garage/orbit_camera.h"
#include "game/garage/purchase_bill.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/online/online_manager.h"
#include "game/online/share_screenshot.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/settings/options_toggle.h"
#include "game/store/ad_service.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/texture.h"
#include "platform/time.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace tavix {
namespace {

/// Arabic as typed, shaped for the screen.
std::string InLanguage(std::string_view english, std::string_view arabic) {
  return IsArabic() ? StringExtension::FixRtlLetters(std::string(arabic)) : std::string(english);
}

void SetText(const Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// A node that the scene leaves unset is passed over, so callers need no check of their own;
// SetText does the same for texts.
void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

constexpr Color CoinColour = Color::Hex(0xFFA600), BlueCoinColour = Color::Hex(0x0090FF);

/// Each part of the colour tab sounds as it is chosen: the paint and the rims a spray, the others their own.
void PlayPaintSound(PaintTarget target) {
  switch (target) {
    case PaintTarget::Glass:
      return PlayMenuSound(&MainMenuAudioManager::GlassSFX);
    case PaintTarget::Smoke:
      return PlayMenuSound(&MainMenuAudioManager::SmokeSFX);
    case PaintTarget::Underlight:
      return PlayMenuSound(&MainMenuAudioManager::ULightSFX);
    default:
      return PlayMenuSound(&MainMenuAudioManager::SpraySFX);
  }
}

}  // namespace

// Gives the tile a new end of its lock. The running countdown stops first, so that two of them do
// not write to one text. The lock is shown only while the end still lies ahead, and the countdown
// starts only on a tile that is active.
void CarTile::SetLockedUntil(JDateTime lockedUntil) {
  lockedUntil_ = lockedUntil.value;
  timer_.Stop();
  const bool locked = Clock::NowMs() < lockedUntil_;
  Show(lock, locked);
  if (locked && node.IsActive()) timer_ = StartRoutine(Countdown());
}

// Each turn compares the end with the clock instead of counting seconds down, so a turn that comes
// late still shows the right time. Once the end has passed the lock is hidden, without the list
// having to be built again.
Routine CarTile::Countdown() {
  while (Clock::NowMs() < lockedUntil_) {
    SetText(TimeUntilUnlocked,
            CarImpoundedPanel::GetTimeLeft(lockedUntil_, Clock::NowMs(), CarImpoundedPanel::CountdownFormat));
    co_await RealSeconds(1);
  }
  Show(lock, false);
}

// Puts sliders in step with a builder for one axle. The range goes in before the value, so that a
// slider already has this car's limits when its value arrives. A control without a slider is
// skipped.
void ShowTuning(const std::vector<Ref<TuningSlider>>& sliders, const CarModificationBuilder& builder, Axle axle) {
  for (const Ref<TuningSlider>& control : sliders) {
    if (!control || !control->slider) continue;
    const Vec2 range = TuningRange(builder, control->tuning);
    control->slider->SetRange(range.x, range.y);
    const float value = ReadTuning(builder, control->tuning, axle);
    control->slider->SetValue(value);
    SetText(control->valueText, TuningValueText(control->tuning, value));
  }
}

void GaragePanel::OnWake() {
  Instance = this;
  for (int tab = 0; tab < TabCount; ++tab) {
    if (tabButtons[tab]) tabButtons[tab]->onClick.Subscribe(this, [this, tab] { ChangeTab(tab); });
  }
  // The drivers open through CharButton, which asks MayOpen and then goes through the black.
  if (tabButtons[Drivers]) tabButtons[Drivers]->onClick.Subscribe(this, [this] { CharButton(); });
  // Makes a click handler of a method without arguments. A button that is not set is skipped, so a
  // scene may leave some out.
  const auto bind = [this](const Ref<Button>& button, void (GaragePanel::*action)()) {
    if (button) button->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  };
  bind(myCarsButton, &GaragePanel::ShowMyCars);
  bind(storeButton, &GaragePanel::ShowStore);
  bind(buyButton, &GaragePanel::BuySelectButton);
  bind(testDriveButton, &GaragePanel::TestDrive);
  bind(storeTestDriveButton, &GaragePanel::TestDrive);
  bind(ownedTestDriveButton, &GaragePanel::TestDrive);
  bind(resetButton, &GaragePanel::ResetDefaultSetup);
  if (frontBumperButton) frontBumperButton->onClick.Subscribe(this, [this] { ToggleBumper(true); });
  if (rearBumperButton) rearBumperButton->onClick.Subscribe(this, [this] { ToggleBumper(false); });
  for (const Ref<PartSelector>& selector : parts) {
    if (!selector) continue;
    PartSelector* held = selector.Get();
    if (selector->previous) selector->previous->onClick.Subscribe(this, [this, held] { OnPart(*held, false); });
    if (selector->next) selector->next->onClick.Subscribe(this, [this, held] { OnPart(*held, true); });
  }
  if (sideIndicator) sideIndicator->OnSideChanged.Subscribe(this, [this] { Refresh(); });
  if (rimSideIndicator) rimSideIndicator->OnSideChanged.Subscribe(this, [this] { Refresh(); });
  for (std::size_t sticker = 0; sticker < stickerButtons.size(); ++sticker) {
    // The first stands for none.
    const int chosen = static_cast<int>(sticker) - 1;
    if (stickerButtons[sticker])
      stickerButtons[sticker]->onClick.Subscribe(this, [this, chosen] { OnSticker(chosen); });
  }
  if (stickerSizeSlider) stickerSizeSlider->onChanged.Subscribe(this, [this](float size) { OnStickerSize(size); });
  bind(sellButton, &GaragePanel::AskToSell);
  bind(addSlotButton, &GaragePanel::OfferCapacity);
  for (const Ref<TuningSlider>& control : sliders) {
    if (control && control->slider) {
      TuningSlider* held = control.Get();
      control->slider->onChanged.Subscribe(this, [this, held](float value) { OnSlider(*held, value); });
    }
  }
  for (int target = 0; target < PaintTargetCount; ++target) {
    if (paintButtons[target]) {
      paintButtons[target]->onClick.Subscribe(this, [this, target] { ChoosePaint(static_cast<PaintTarget>(target)); });
    }
  }
  // Buttons and inks are paired by position, and the shorter list ends the pairing: a button
  // without an ink gets no handler.
  for (std::size_t ink = 0; ink < inkButtons.size() && ink < inks.size(); ++ink) {
    if (inkButtons[ink]) inkButtons[ink]->onClick.Subscribe(this, [this, ink] { selectedInk = inks[ink]; });
  }
  bind(writeButton, &GaragePanel::WriteOnGlass);
  Show(saveNewPresetWindow, false);
  Show(removePresetWindow, false);
  Presets().BindSave(*this, [this](const std::string& name) { SaveNewPreset(name); });
  for (const Ref<TextField>& field : {frontGlassField, rearGlassField}) {
    if (!field) continue;
    // Both fields write to the one preview, which therefore shows what was typed last. The car's
    // windows are left alone until WriteOnGlass.
    field->onChanged.Subscribe(this, [this](const std::string& typed) {
      SetText(glassPreview, Arabic::ToDisplay(ProfanityFilter::ReplaceProfanity(typed)));
    });
  }
  if (picker) picker->onChanged.Subscribe(this, [this](Color color) { OnColour(color); });
  if (metallicSlider) metallicSlider->onChanged.Subscribe(this, [this](float value) { OnMetallic(value); });
  if (chromeButton) chromeButton->onClick.Subscribe(this, [this] { OnChrome(true); });
  if (matteButton) matteButton->onClick.Subscribe(this, [this] { OnChrome(false); });
  const auto bindToggle = [this](const Ref<Toggle>& toggle, void (GaragePanel::*handler)(bool)) {
    if (toggle) toggle->onChanged.Subscribe(this, [this, handler](bool on) { (this->*handler)(on); });
  };
  bindToggle(rainbowToggle, &GaragePanel::OnRainbow);
  bindToggle(underlightToggle, &GaragePanel::OnUnderlight);
  bindToggle(pulseToggle, &GaragePanel::OnPulse);
  bindToggle(policeToggle, &GaragePanel::OnPolice);
  if (skinToggle) {
    // CarSkinActive does not ask refreshing_ itself, as OnSticker calls it directly. Without the
    // check here, RefreshPaint setting the toggle could save the record and call RefreshPaint
    // again.
    skinToggle->onChanged.Subscribe(this, [this](bool on) {
      if (!refreshing_) CarSkinActive(on);
    });
  }
  if (bill) bill->onRestored.Subscribe(this, [this] { Refresh(); });
  // A loaded profile replaces the record: what the bill compared belongs to nobody now.
  if (OnlineManager::Instance) {
    OnlineManager::Instance->onPlayerProfileLoaded.Subscribe(this, [this] {
      if (bill) bill->UpdateUI();
      // A hidden panel needs no new tiles now: opening the cars tab builds them from the record of
      // that moment.
      if (node.IsActive()) BuildOwnedTiles();
    });
  }
}

void GaragePanel::OnDestroy() {
  // Only the registered panel clears the reference, so that one destroyed late does not unregister
  // its successor.
  if (Instance.Get() == this) Instance = nullptr;
}

void GaragePanel::OnEnable() {
  // Reads and clears the flag in one step. The first enabling after a shared screenshot keeps the
  // tab that was open; the one after that starts with the cars again.
  if (std::exchange(isTakingScreenshot, false)) return;
  // ChangeTab ignores a request for the tab that is already open, so the current one is forgotten
  // first. Otherwise a panel closed on the cars would not rebuild them when it opens again.
  currentTab = -1;
  ChangeTab(Cars);
}

void GaragePanel::ShareScreenshots(std::string description) {
  // Raised before the call, so that an enabling of the panel from here on already finds the flag
  // set.
  isTakingScreenshot = true;
  if (ShareScreenshot::Instance) ShareScreenshot::Instance->shareScreenshot(std::move(description));
  Log::Info("Whoa I see a screenshot!");
}

void GaragePanel::EnableRecordButtons(bool ready) {
  for (const Ref<Node>& button : recordButtons) Show(button, ready);
}

void GaragePanel::OnDisable() {
  // The burnout ends first, while its car still stands there: ShowSelectedCar below may take a
  // catalogue car off the stand. Frame with the cars view sends the camera back to its ordinary
  // focus.
  Burnout(false);
  ClosePopups();
  Frame(Cars);
  // A catalogue car on the stand makes way for the player's own.
  if (isInStore && garage) {
    isInStore = false;
    garage->ShowSelectedCar();
  }
}

// Handles a press of a tab. A number out of range and the tab that is already open are ignored.
// From the drivers the change goes through the black; from the other views it is immediate.
void GaragePanel::ChangeTab(int tab) {
  if (tab < 0 || tab >= TabCount || tab == currentTab) return;
  if (currentTab != Drivers) {
    if (MayOpen(tab)) Open(tab);
    return;
  }
  // A press during a fade is dropped, because FadeThroughBlack would stop the running fade, and
  // the action waiting for the black would be lost with it.
  if (IsFading()) return;
  // Back from the drivers, through the black. The wardrobe gives the stand back to the player's own car as it closes;
  // a tab that may not open then leaves the cars open.
  FadeThroughBlack([this, tab] {
    Show(tabs[Drivers], false);
    if (MayOpen(tab)) Open(tab);
    if (currentTab == Drivers) Open(Cars);
  });
}

void GaragePanel::CharButton() {
  // MayOpen is asked before the fade starts, so a refusal leaves the screen lit and the present
  // tab open.
  if (currentTab == Drivers || IsFading() || !MayOpen(Drivers)) return;
  FadeThroughBlack([this] { ShowDrivers(); });
}

void GaragePanel::ShowDrivers() {
  if (impoundedPanel) impoundedPanel->node.SetActive(false);
  Open(Drivers);
}

// Tells whether a view may open, and may act while doing so: the impound check goes through the
// impound panel, and an unpaid bill brings up the discard pop-up. Call it only for a real request
// to open something. The cars and the drivers skip the first two conditions, so a player without a
// car can still reach them.
bool GaragePanel::MayOpen(int view) {
  if (view != Cars && view != Drivers) {
    // Only the player's own car, on the stand from its own record, is tuned or painted; an impounded one is not.
    if (!(garage && garage->EditsSelectedCar())) return false;
    if (Impounded()) return false;
  }
  // Unpaid changes stay with tuning, paint and presets; the cars, the decals, the plates and the drivers ask to pay or
  // discard them first, as a plate or a decal put on the car is saved with the whole record.
  const bool settleFirst = view == Cars || view == Decals || view == Licenses || view == Drivers;
  if (settleFirst && bill && bill->IsEnabled) {
    // The pop-up is handed the same request to repeat, so that the player arrives at the chosen
    // view once the changes are settled. The repeat passes through this check again, and a bill
    // that is still enabled would stop it again.
    bill->discardDelegate = Callback(this, [this, view] { view == Drivers ? CharButton() : ChangeTab(view); });
    bill->ShowDiscardPopup();
    return false;
  }
  return true;
}

// Makes a view the current one without asking for permission; that is the part of MayOpen. It
// switches the tab's contents, button looks, camera, title and burnout together, so a change of
// view should go through here and not set currentTab alone.
void GaragePanel::Open(int view) {
  // The wardrobe stands where the car does: closing it puts the player's own car back on the stand.
  if (currentTab == Drivers && view != Drivers) Show(tabs[Drivers], false);
  // Set before the calls below, since ShowTitle picks its words by it.
  currentTab = view;
  if (shareButton) shareButton->SetActive(view == Cars || view == Drivers);
  // Called for the other views too, with false: that is what stops the wheels when the player
  // leaves the smoke.
  Burnout(view == Colour && paintTarget == PaintTarget::Smoke);
  // The presets' own button stays hidden; their rows are built with the tuning tab further down.
  if (tabButtons[PresetsTab]) tabButtons[PresetsTab]->node.SetActive(false);
  for (int other = 0; other < ViewCount; ++other) {
    Show(tabs[other], other == view);
    const Ref<Button>& button = tabButtons[other];
    if (!button) continue;
    // A button with a GarageTabButton shows the choice by that look and stays pressable. One
    // without it is made unpressable while its view is open.
    if (const Ref<GarageTabButton> look = button->node.Find<GarageTabButton>()) {
      other == view ? look->Select() : look->Deselect();
    } else {
      button->interactable = other != view;
    }
  }
  Frame(view);
  if (view == Colour) PlayPaintSound(paintTarget);
  if (view == Cars) {
    // ShowMyCars reaches Refresh by way of AfterSelection, possibly only after a build, which is
    // why the other branch alone calls it directly.
    ShowMyCars();
    // The tab bar's title comes after the owned-car list's own.
    if (TitleBar::Instance && node.IsActive()) TitleBar::Instance->ShowTitleBar("garage buy", true, false);
  } else {
    if (view == Adjust) GeneratePresetsUI();
    Refresh();
    ShowTitle();
  }
}

// Darkens the screen, runs the action while nothing can be seen, stays black for BlackSeconds and
// clears again. Without a fade image the action runs at once, so callers can rely on it either
// way. A new call stops a fade under way; ChangeTab and CharButton therefore ask IsFading first.
void GaragePanel::FadeThroughBlack(std::function<void()> whenBlack) {
  if (!fadeBackground) {
    if (whenBlack) whenBlack();
    return;
  }
  fading_.Stop();
  fadeBackground->node.SetActive(true);
  fadeBackground->blocksPointer = true;
  // The back key waits with the touches: a way out taken in the dark would close the garage, and what it was going to
  // would then open over the main menu.
  if (!holdingBack_) backBefore_ = std::exchange(BackManager::canBack, false);
  holdingBack_ = true;
  fading_ =
      Animate(fadeBackground->color).To(Colors::Black, FadeSeconds).Then([this, whenBlack = std::move(whenBlack)] {
        if (whenBlack) whenBlack();
        fading_ =
            Animate(fadeBackground->color).To(Colors::Black.WithAlpha(0), FadeSeconds).After(BlackSeconds).Then([this] {
              fadeBackground->blocksPointer = false;
              fadeBackground->node.SetActive(false);
              holdingBack_ = false;
              BackManager::canBack = backBefore_;
            });
      });
}

// fading_ holds the darkening first and the clearing afterwards, so this answers for both halves.
bool GaragePanel::IsFading() const { return fading_.IsRunning(); }

void GaragePanel::ShowTitle() {
  if (!TitleBar::Instance || !node.IsActive()) return;
  // Indexed by the number of the PaintTarget: the order here must follow that enum, and a new part
  // needs its title at the same place. The body, the rims and the stickers share one title.
  static constexpr const char* paintTitles[PaintTargetCount] = {"garage color", "garage color", "garage color",
                                                                "garage glass", "garage smoke", "garage underlight"};
  const char* key = "garage";
  switch (currentTab) {
    case Cars:
      key = isInStore ? "garage buy" : "garage";
      break;
    case Adjust:
      key = "garage adjust";
      break;
    case Colour:
      key = paintTitles[static_cast<int>(paintTarget)];
      break;
    case Decals:
      key = "garage decal";
      break;
    case Licenses:
      key = "garage licenses";
      break;
    case PresetsTab:
      key = "garage presets";
      break;
    case Drivers:
      key = "Characters";
      break;
    default:
      break;
  }
  TitleBar::Instance->ShowTitleBar(key, true, false);
}

// Asks the impound panel about the selected car. With no selected car or no panel the answer is
// false. MayOpen and AskToSell stop on true, while SelectOwnedCar goes on whatever the answer is.
bool GaragePanel::Impounded() {
  const auto selected = GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
  if (!selected || !impoundedPanel) return false;
  Ref<CarTile> tile;
  // The selected car's tile follows a release, wherever the panel was asked from.
  if (ownedList) {
    for (const Ref<Node>& child : ownedList->Children()) {
      const Ref<CarTile> found = child->Find<CarTile>();
      // Matches by the index kept in the tile, not by the tile's place among the children. If none
      // matches, for instance before the list is built, the panel gets an empty reference.
      if (found && found->index == GameInstance::playerStats->selectedCarIndex) tile = found;
    }
  }
  return impoundedPanel->CheckImpound(selected->LockedUntil, tile);
}

// Shows the buttons that need a car of the player's own: they go away in the store and for a
// player who owns none. It reads isInStore, so callers set that first.
void GaragePanel::UpdateHiddenItem() {
  const bool owns = GameInstance::playerStats && !GameInstance::playerStats->purchasedCars.empty();
  for (const Ref<Node>& button : tabsToBeHidden) Show(button, !isInStore && owns);
  // Comes after the loop, which would show this button again if it is one of the hidden group.
  if (tabButtons[PresetsTab]) Show(tabButtons[PresetsTab]->node, false);
  // The walk through the garage keeps the drones and the drivers for afterwards, also once its car is taken.
  if (tutorial && tutorial->IsRunning()) {
    Show(tutorial->droneButton, false);
    Show(tutorial->charactersButton, false);
  }
}

// Points the camera at what the view is about. Each special case returns with its own focus, and
// without an orbit camera nothing moves.
void GaragePanel::Frame(int tab) {
  ZentraOrbitCamera* orbit = garage && garage->cam ? garage->cam->node.Find<ZentraOrbitCamera>().Get() : nullptr;
  if (!orbit) return;
  // The rims' colour frames the axle it goes to; the tuning opens on both, whichever axle it edits.
  if (tab == Colour && paintTarget == PaintTarget::Rims) {
    switch (CarSideIndicator::selectedSide) {
      case Axle::Front:
        return orbit->FrontWheel();
      case Axle::Rear:
        return orbit->BackWheel();
      case Axle::Both:
        return orbit->Wheels();
    }
  }
  if (tab == Colour && paintTarget == PaintTarget::Smoke) return orbit->Smoke();
  if (tab == Adjust || (tab == Colour && paintTarget == PaintTarget::Underlight)) return orbit->Wheels();
  // Reached by the views without a focus of their own, and in the colour tab by the body, the
  // glass and the stickers.
  orbit->ResetFocus();
}

// Opens the list of owned cars and makes sure that the selected one stands behind it. isInStore is
// cleared before UpdateHiddenItem, ShowTitle and AfterSelection, which all read it.
void GaragePanel::ShowMyCars() {
  PlayClickSound();
  isInStore = false;
  Show(myCarsTab, true);
  Show(storeTab, false);
  MarkCarsTab(false);
  BuildOwnedTiles();
  UpdateHiddenItem();
  ShowTitle();
  if (tutorial && GarageTutorial::IsNewPlayer()) tutorial->StartTutorial();
  if (!garage) return;
  const auto selected = GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
  // Builds only when the stand does not already hold the selected car from its own record. After a
  // look at a catalogue car this rebuilds; coming back from the paint tab with the same car goes
  // straight to AfterSelection.
  if (!garage->EditsSelectedCar() || garage->originalCarSaveData != selected) {
    garage->IsSelectingCar = true;
    garage->ShowSelectedCar(Callback(this, &GaragePanel::AfterSelection));
  } else {
    AfterSelection();
  }
}

void GaragePanel::MarkCarsTab(bool store) {
  const auto mark = [](const Ref<OptionsToggle>& look, const Ref<Button>& button, bool chosen) {
    if (look) {
      // The look, where there is one, shows which list is open and the button stays pressable;
      // otherwise the button of the open list is switched off.
      chosen ? look->Select() : look->Deselect();
    } else if (button) {
      button->interactable = !chosen;
    }
  };
  mark(myCarsTabButton, myCarsButton, !store);
  mark(storeTabButton, storeButton, store);
}

void GaragePanel::ShowStore() {
  // Refused while a car is being built: AfterSelection reads isInStore when the build ends, and
  // would mark the store's tiles and show a price for an owned car.
  if (garage && garage->IsSelectingCar) return;
  PlayClickSound();
  isInStore = true;
  Show(myCarsTab, false);
  Show(storeTab, true);
  // The store opens on its categories. The price, the buy button, the test drive and the
  // performance panel stay away until a category is chosen and AfterSelection fills them in for
  // the car on the stand.
  Show(categoryList, true);
  Show(storeList, false);
  MarkCarsTab(true);
  UpdateHiddenItem();
  ShowTitle();
  Show(buyButton ? Ref<Node>(&buyButton->node) : Ref<Node>(), false);
  if (storeTestDriveButton) storeTestDriveButton->node.SetActive(false);
  if (priceIcon) priceIcon->node.SetActive(false);
  Show(performancePanel, false);
  SetText(priceText, {});
  SetText(stockText, {});
}

void GaragePanel::BuildOwnedTiles() {
  if (!ownedList || !GameInstance::playerStats) return;
  // The old tiles are removed before new ones are made, so that searches through the children, as
  // in MarkTiles and Impounded, meet the new ones only.
  for (const Ref<Node>& child : ownedList->Children()) child->DestroyNow();
  const PlayerStats& stats = *GameInstance::playerStats;
  const int cars = static_cast<int>(stats.purchasedCars.size());
  // More cars than slots shows every car; an empty slot follows each car short of the capacity.
  const int tiles = std::max(cars, stats.garageCapacity);
  for (int index = 0; index < tiles; ++index) {
    const Ref<Node> made = carTileTemplate.Create(ownedList);
    if (!made) return;
    CarTile* tile = made->Find<CarTile>().Get();
    if (!tile) continue;
    tile->index = index;
    // Owned cars fill the first tiles. Beyond them there is no record to read, so each use of
    // purchasedCars below hangs on this flag.
    const bool filled = index < cars;
    if (tile->button) {
      tile->button->interactable = filled;
      if (filled)
        tile->button->onClick.Subscribe(this,
                                        [this, held = Ref<CarTile>(tile), index] { PressTile(held, index, false); });
    }
    if (tile->picture) {
      tile->picture->sprite = filled ? Catalogue::Picture(stats.purchasedCars[index]->name) : IconSprite("add");
    }
    SetText(tile->caption, filled ? Catalogue::ShownName(stats.purchasedCars[index]->name) : std::string());
    Show(tile->border, filled && index == stats.selectedCarIndex);
    tile->SetLockedUntil(filled ? stats.purchasedCars[index]->LockedUntil : JDateTime{});
  }
  SetText(slotsText, fmt::format("{} / {}", cars, stats.garageCapacity));
  // The last car cannot be sold, so the button needs at least two. AskToSell checks the number
  // again before it opens its pop-up.
  if (sellButton) Show(Ref<Node>(&sellButton->node), cars > 1);
  if (ownedTestDriveButton) Show(Ref<Node>(&ownedTestDriveButton->node), cars > 0);
}

void GaragePanel::BuildStoreTiles() {
  if (!storeList) return;
  for (const Ref<Node>& child : storeList->Children()) child->DestroyNow();
  const auto& cars = Catalogue::Category(selectedCategory);
  for (int position = 0; position < static_cast<int>(cars.size()); ++position) {
    const Ref<Node> made = carTileTemplate.Create(storeList);
    if (!made) return;
    CarTile* tile = made->Find<CarTile>().Get();
    if (!tile) continue;
    // The position within the category, not within the whole catalogue: SelectStoreCar takes it,
    // and MarkTiles compares it with the shown car's position.
    tile->index = position;
    if (tile->button) {
      tile->button->onClick.Subscribe(this,
                                      [this, held = Ref<CarTile>(tile), position] { PressTile(held, position, true); });
    }
    if (tile->picture) tile->picture->sprite = Catalogue::Picture(cars[position].name);
    SetText(tile->caption,
            cars[position].price > 0 ? std::to_string(CarTrade::PriceOf(cars[position])) : InLanguage("FREE", "مجانا"));
    if (tile->caption && cars[position].PaidIn() == Currency::PremiumCoins) tile->caption->color = BlueCoinColour;
    // Not marked yet: AfterSelection puts the border on the tile of the car that really stands
    // there.
    Show(tile->border, false);
  }
}

// The border doubles as the mark of the chosen tile. A tile without a border is not taken for
// chosen, so pressing it selects its car again.
void GaragePanel::PressTile(const Ref<CarTile>& tile, int index, bool store) {
  // The tile of the car on the stand is already chosen.
  if (!tile || (tile->border && tile->border->IsActiveSelf())) return;
  PlayClickSound();
  store ? SelectStoreCar(index) : SelectOwnedCar(index);
}

// Puts the border on the tile with this index and takes it off the others. Tiles count from 0, so
// -1 unmarks the whole list.
void GaragePanel::MarkTiles(const Ref<Node>& list, int index) {
  if (!list) return;
  for (const Ref<Node>& child : list->Children()) {
    if (const Ref<CarTile> tile = child->Find<CarTile>()) Show(tile->border, tile->index == index);
  }
}

void GaragePanel::SelectOwnedCar(int index) {
  if (!garage || garage->IsSelectingCar || !GameInstance::playerStats) return;
  PlayerStats& stats = *GameInstance::playerStats;
  if (index < 0 || index >= static_cast<int>(stats.purchasedCars.size())) return;
  // Stored before the car is shown, because ShowSelectedCar and Impounded both ask the player's
  // record which car is selected.
  stats.selectedCarIndex = index;
  GameInstance::SaveStats();
  // The panel tells of an impound; the car is shown all the same.
  Impounded();
  garage->IsSelectingCar = true;
  garage->ShowSelectedCar(Callback(this, &GaragePanel::AfterSelection));
}

void GaragePanel::SelectCategory(int category) {
  if (category < 0 || category >= Catalogue::CategoryCount) return;
  selectedCategory = category;
  Show(categoryList, false);
  Show(storeList, true);
  // The tiles are made before the first car is chosen, so that AfterSelection finds a tile to mark
  // even when it is called without a build.
  BuildStoreTiles();
  SelectStoreCar(0);
}

void GaragePanel::SelectStoreCar(int position) {
  if (!garage || garage->IsSelectingCar) return;
  const auto& cars = Catalogue::Category(selectedCategory);
  if (position < 0 || position >= static_cast<int>(cars.size())) return;
  garage->IsSelectingCar = true;
  if (impoundedPanel) impoundedPanel->CheckImpound({});
  SetText(stockText, {});
  // The same model already stands here from its stock record, so nothing is built. The player's
  // own car of that model does not count, as it may carry changes that the store's car does not
  // have.
  if (garage->shownCarName == cars[position].name && !garage->EditsSelectedCar()) return AfterSelection();
  // Set before CreateNewCar, whose build reads it. It is a fresh record and not one of the
  // player's, so EditsSelectedCar answers false for a store car and the editing handlers leave it
  // alone.
  garage->originalCarSaveData = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(cars[position].name));
  garage->CreateNewCar(selectedCategory, position, Callback(this, &GaragePanel::AfterSelection));
}

// The common end of choosing a car, run by the garage after a build, or directly when the right
// car already stood there. It marks the tile, shows the name or the price, updates the bill and
// brings the controls in step with the new builder.
void GaragePanel::AfterSelection() {
  if (!garage) return;
  // A quarter of a second more, so that a second touch of a tile does not start another build at once.
  Delay(SelectionGuardSeconds, [this] {
    if (garage) garage->IsSelectingCar = false;
  });
  if (isInStore) {
    const CatalogueCar* shown = Catalogue::Find(garage->shownCarName);
    // A name that the catalogue does not know gives -1, which leaves the tiles unmarked.
    MarkTiles(storeList, shown ? shown->position : -1);
    ShowPrice();
  } else if (GameInstance::playerStats) {
    MarkTiles(ownedList, GameInstance::playerStats->selectedCarIndex);
    const auto selected = GameInstance::playerStats->GetSelectedCar();
    SetText(carName, selected ? Catalogue::ShownName(selected->name) : std::string());
  }
  UpdatePerformance();
  // Only a player with a car of their own comes back from a test drive to a garage.
  const bool owns = GameInstance::playerStats && !GameInstance::playerStats->purchasedCars.empty();
  if (storeTestDriveButton) storeTestDriveButton->node.SetActive(isInStore && owns);
  if (bill) bill->UpdateUI();
  Refresh();
}

namespace {

// The catalogue's least and most: the bars run between them.
constexpr float MinAcceleration = 26'980'000, MaxAcceleration = 54'000'000;
constexpr float MinTopSpeed = 250, MaxTopSpeed = 480;
constexpr float MinNitro = 80, MaxNitro = 200;

// Where a value lies between the least and the most. A top speed of 365 gives (365 - 250) / (480 -
// 250) = 0.5. The result is not clamped here.
float Share(float value, float least, float most) { return (value - least) / (most - least); }

}  // namespace

// Fills the performance bars and the name of the category from the built car. Without a builder,
// its controller or a catalogue entry the panel is hidden and nothing else is touched.
void GaragePanel::UpdatePerformance() {
  const CarModificationBuilder* builder = garage ? garage->carModificationBuilder.Get() : nullptr;
  const CatalogueCar* shown = garage ? Catalogue::Find(garage->shownCarName) : nullptr;
  Show(performancePanel, builder && builder->carController && shown);
  if (!builder || !builder->carController || !shown) return;
  // Categories count from 0 and levels from 1, so category 0 reads as level 1. The categories
  // below BundleCategory are levels, that one holds the special skins, and those above it are the
  // premium cars.
  const int level = shown->category + 1;
  std::string kind = shown->category < Catalogue::BundleCategory    ? fmt::format("Level {}", level)
                     : shown->category == Catalogue::BundleCategory ? "Special Skins"
                                                                    : "Premium Cars";
  if (IsArabic()) {
    kind = StringExtension::FixRtlLetters(shown->category < Catalogue::BundleCategory ? fmt::format("مستوى {}", level)
                                          : shown->category == Catalogue::BundleCategory ? "تعديلات مميزة"
                                                                                         : "السيارات المميزة");
  }
  SetText(carCategory, kind);
  const VKT_CarControllerV3& car = *builder->carController;
  const auto fill = [](const Ref<Image>& bar, float share) {
    if (bar) bar->fillAmount = share;
  };
  // Acceleration is judged by engine speed times torque: 9000 times 4500 makes 40,500,000, which
  // fills about half of the bar.
  fill(accelerationBar, Share(car.maxEngineRPM * car.engineTorque, MinAcceleration, MaxAcceleration));
  fill(topSpeedBar, Share(car.maxspeed, MinTopSpeed, MaxTopSpeed));
  fill(nitroBar, Share(car.NoS, MinNitro, MaxNitro));
}

// Shows the name, price and currency of the car on the stand. A car priced at 0 has no price text
// and no icon, and its button says "get" instead of "buy".
void GaragePanel::ShowPrice() {
  const CatalogueCar* shown = garage ? Catalogue::Find(garage->shownCarName) : nullptr;
  if (!shown) return;
  const int price = CarTrade::PriceOf(*shown);
  SetText(carName, Catalogue::ShownName(shown->name));
  SetText(priceText, price > 0 ? std::to_string(price) : std::string());
  const bool blue = shown->PaidIn() == Currency::PremiumCoins;
  if (priceText) priceText->color = blue ? BlueCoinColour : CoinColour;
  if (priceIcon) {
    priceIcon->node.SetActive(price > 0);
    priceIcon->sprite = IconSprite(blue ? "diamond" : "monetization_on");
    priceIcon->color = blue ? BlueCoinColour : CoinColour;
  }
  if (buyButton) {
    Show(Ref<Node>(&buyButton->node), true);
    buyButton->interactable = true;
    const char* key = price > 0 ? "buy" : "get";
    SetText(buyButton->label, Translation::Get(key));
    // The label keeps to the language by itself, from its first showing on: it must keep to this word.
    if (buyButton->label) {
      if (const Ref<LanguageSelector> words = buyButton->label->node.Find<LanguageSelector>()) {
        words->texts = Translation::Row(key);
      }
    }
  }
  // Only limited cars have a stock to ask about, and the request needs the online manager; for the
  // others the stock text is left as it is.
  if (shown->category == Catalogue::LimitedCategory && OnlineManager::Instance) {
    const std::string name = shown->name;
    OnlineManager::Instance->CheckPremiumCarAvailability(
        name, IntCallback(this, [this, name](int left) {
          // The answer may come when another car already stands here. The name is kept by value
          // with the request and compared, so that a count for the earlier car is dropped.
          if (!garage || garage->shownCarName != name) return;
          if (left <= 0) {
            SetText(stockText, Translation::Get("out of stock"));
            if (stockText) stockText->color = Color::Hex(0xE04040);
          } else {
            SetText(stockText, IsArabic() ? StringExtension::FixRtlLetters(fmt::format("الكمية المتاحة: {}", left))
                                          : fmt::format("Available Quantity: {}", left));
            if (stockText) stockText->color = Colors::White;
          }
        }));
  }
}

void GaragePanel::BuySelectButton() {
  if (!garage || garage->IsSelectingCar || !isInStore || !GameInstance::playerStats) return;
  const CatalogueCar* shown = Catalogue::Find(garage->shownCarName);
  if (!shown) return;
  const int price = CarTrade::PriceOf(*shown);
  // The question is asked only when the player's record holds SeenFlag and the car costs
  // something. A free car, a player without that flag or a scene without the pop-up goes straight
  // to BuyCar.
  if (GameInstance::playerStats->HasFlag(GarageTutorial::SeenFlag) && price > 0 && buyPopup) {
    SetText(buyPopupText, InLanguage(fmt::format("BUY FOR {}?", price), fmt::format("شراء مقابل {}؟", price)));
    ShowPopup(buyPopup);
    PlayClickSound();
    return;
  }
  BuyCar();
}

void GaragePanel::BuyCar() {
  // The pop-up that asked closes first; a purchase keeps the car on the stand and the price of this moment.
  if (buyPopup && buyPopup->IsActiveSelf()) BackManager::Back();
  // The car on the stand is the one bought: not before it is built.
  if (!garage || garage->IsSelectingCar || !isInStore || !trade) return;
  // The result comes back through Answer, which plays the sound and shows what follows.
  trade->BuyCar(garage->shownCarName, CarTrade::ResultCallback(this, &GaragePanel::Answer));
}

void GaragePanel::TestDrive() {
  if (!garage || garage->IsSelectingCar || garage->shownCarName.empty() || !GameInstance::Instance) return;
  GameInstance::gameSettings.gameTime = GameTime::Night;
  GameInstance::gameSettings.gameWeather = GameWeather::Clear;
  GameInstance& game = *GameInstance::Instance;
  game.shownCarName = garage->shownCarName;
  game.isInStore = isInStore;
  game.gameType = GameType::OPEN_WORLD;
  game.Offline = true;
  const auto drive = [] {
    OnlineManager::LogEvent("Entered_TestDrive");
    LoadingOverlay::LoadScene("TestDrive");
  };
  // An owned car is driven as it is stored: what the bill holds is paid or put back first.
  const auto stored = [this] {
    // Looks at the stand only when it runs, so on the way through the discard pop-up it takes the
    // record as it is after the bill has been settled.
    if (!isInStore && garage && garage->EditsSelectedCar()) GameInstance::carSaveData = garage->originalCarSaveData;
  };
  // This way ends here: the pop-up's delegate goes on to the drive itself, without the advert
  // shown further down.
  if (!isInStore && bill && bill->IsEnabled) {
    bill->discardDelegate = Callback(this, [stored, drive] {
      stored();
      drive();
    });
    bill->ShowDiscardPopup();
    return;
  }
  stored();
  // With an ad service the scene is loaded from the advert's callback; without one the drive
  // starts at once.
  if (MediationAdvertismentsBase::Instance) {
    MediationAdvertismentsBase::Instance->ShowInterstitial(Callback(this, drive));
  } else {
    drive();
  }
}

// Offers one more slot at its present price. The argument changes only the title: a full garage,
// or a slot asked for by the player.
void GaragePanel::OfferSlot(bool garageIsFull) {
  const int price = CarTrade::NextSlotPrice();
  SetText(capacityTitle,
          garageIsFull ? InLanguage("GARAGE FULL", "الكراج ممتلئ") : InLanguage("ONE MORE SLOT", "موقف إضافي"));
  SetText(capacityText, InLanguage(fmt::format("PURCHASE FOR {}?", price), fmt::format("شراء مقابل {}؟", price)));
  // Offered in place of the car the store could not add, it sounds the refusal as it is turned down.
  ShowPopup(capacityPopup, isInStore);
  PlayClickSound();
}

void GaragePanel::BuyCapacity() {
  // Raised around Dismiss alone: closing the offer runs the action that ShowPopup registered,
  // which would otherwise play the refusal sound for a slot that is being bought.
  buyingCapacity_ = true;
  Dismiss();
  buyingCapacity_ = false;
  if (!trade) return;
  const CarTrade::Result result = trade->BuyCapacity();
  // A slot bought from the store's offer leaves the store as it was: the car on the stand is bought with the next
  // press of its button.
  if (result == CarTrade::Result::Bought) {
    PlayBuySound();
    UpdateCoins();
  } else {
    Answer(result);
  }
  // Built again after the purchase so that a new slot appears as an empty tile and the count of
  // slots is right.
  BuildOwnedTiles();
}

// Asks before selling the selected car. An impounded car stops here with the impound panel's own
// answer, and the last car with a message, so the pop-up appears only for a car that may go.
void GaragePanel::AskToSell() {
  if (!GameInstance::playerStats) return;
  const auto selected = GameInstance::playerStats->GetSelectedCar();
  if (!selected || Impounded()) return;
  PlayClickSound();
  if (GameInstance::playerStats->purchasedCars.size() < 2) {
    NoteMessage::ShowMessage({}, Translation::Get("sell last car"));
    return;
  }
  const CatalogueCar& car = Catalogue::FindOrFirst(selected->name);
  const int refund = CarTrade::RefundOf(car);
  SetText(sellText, InLanguage(fmt::format("SELL FOR {}", refund), fmt::format("بيع مقابل {}", refund)));
  ShowPopup(sellPopup);
}

void GaragePanel::SellCar() {
  // The question closes before the trade starts, since its answer may open another pop-up or
  // message.
  Dismiss();
  if (trade) trade->SellSelectedCar(CarTrade::ResultCallback(this, &GaragePanel::Answer));
}

// Turns the result of a trade into a sound, a message and the right screen. Buying, selling and a
// failed slot purchase all end here, so a new result needs its case here to be noticed by the
// player.
void GaragePanel::Answer(CarTrade::Result result) {
  using Result = CarTrade::Result;
  switch (result) {
    case Result::Bought:
      PlayBuySound();
      UpdateCoins();
      if (isInStore) {
        isInStore = false;
        ShowMyCars();
      }
      // Moves the tutorial on only when it waits at the store; a purchase at another step leaves
      // it where it is.
      if (tutorial && tutorial->IsRunning() && tutorial->currentScreen == GarageTutorial::StoreScreen) tutorial->Next();
      break;
    case Result::Sold:
      PlaySellSound();
      UpdateCoins();
      ShowMyCars();
      break;
    case Result::InsufficientFunds: {
      // Short of the currency that the car on the stand is paid in; a slot is always paid in coins.
      const CatalogueCar* shown = garage && isInStore ? Catalogue::Find(garage->shownCarName) : nullptr;
      // The pop-up for blue coins is used only if the scene has one; otherwise the ordinary one
      // tells of the shortage.
      const bool blue = shown && shown->PaidIn() == Currency::PremiumCoins && insufficientBlueCoinsPopup;
      ShowPopup(blue ? insufficientBlueCoinsPopup : insufficientFundsPopup), PlayErrorSound();
      break;
    }
    case Result::GarageFull:
      OfferSlot(true);
      break;
    case Result::NotSignedIn:
      NoteMessage::ShowMessage({}, Translation::Get("backend not authenticated"));
      break;
    case Result::SoldOut:
      NoteMessage::ShowMessage(
          InLanguage("Car Not Available", "السيارة غير متاحة"),
          InLanguage("All quantities of this car have been sold out already. Please check back another time.",
                     "لقد تم بيع كل الكمية من هذه السيارة"),
          InLanguage("", "يرجى التأكد في وقت لاحق"));
      break;
    case Result::Refused:
      NoteMessage::ShowMessage(InLanguage("Failed Operation", "فشلت العملية"),
                               InLanguage("Car could not be sold. Please try again later.", "لم تستطع بيع السيارة."),
                               InLanguage("", "يرجى المحاولة لاحقا"));
      break;
    case Result::LastCar:
      NoteMessage::ShowMessage({}, Translation::Get("sell last car"));
      break;
    case Result::NoAnswer:
      // The stock of limited cars did not answer in time: nothing was bought or sold, and the player may try again.
      NoteMessage::ShowMessage(InLanguage("No Answer", "لا يوجد رد"),
                               InLanguage("The server did not answer in time.", "لم يرد الخادم في الوقت المحدد."),
                               InLanguage("Please try again later.", "يرجى المحاولة لاحقا"));
      break;
    default:
      break;
  }
}

// Opens a pop-up and registers its closing as the newest back action, so that the back key and the
// pop-up's own buttons close it in the same way. Close it through BackManager::Back, as Dismiss
// does. With errorOnClose the closing sounds as a refusal, unless a slot is just being bought.
void GaragePanel::ShowPopup(const Ref<Node>& popup, bool errorOnClose) {
  if (!popup) return;
  popup->SetActive(true);
  BackManager::RegisterBack(Callback(this, [this, popup, errorOnClose] {
    if (popup) popup->SetActive(false);
    if (errorOnClose && !buyingCapacity_) PlayErrorSound();
  }));
}

void GaragePanel::ClosePopups() {
  for (const Ref<Node>& popup :
       {insufficientFundsPopup, insufficientBlueCoinsPopup, capacityPopup, sellPopup, buyPopup})
    Show(popup, false);
}

void GaragePanel::Dismiss() {
  // Back runs the newest action, which only an open pop-up of ours has put there; with none it would leave the menu.
  for (const Ref<Node>& popup :
       {insufficientFundsPopup, insufficientBlueCoinsPopup, capacityPopup, sellPopup, buyPopup}) {
    // Stops at the first open one, so that a call runs a single back action.
    if (popup && popup->IsActiveSelf()) return BackManager::Back();
  }
}

void GaragePanel::RegisterBackAndOpenIAP() {
  // Dismissed before the shop opens, while the pop-up's action is still the newest one; Back would
  // otherwise run whatever was registered after it.
  Dismiss();
  if (MainMenu::Instance) MainMenu::Instance->OpenIAP();
}

void GaragePanel::LicenseNotAvailablePopup() {
  NoteMessage::ShowMessage(Translation::Get("License_Not_Available_Title"),
                           Translation::Get("License_Not_Available_Msg"));
}

void GaragePanel::Discard() {
  if (bill) bill->RemoveAllChanges();
}

void GaragePanel::DiscardAndGoOn() {
  if (bill) bill->DiscardChanges();
}

void GaragePanel::PayAndGoOn() {
  if (bill) bill->DiscardPopupBuyButton();
}

void GaragePanel::Pay() {
  if (bill) bill->BuyChangesButton();
}

// Brings the sliders, part names, bumper buttons and paint controls in step with the car, for the
// axle that the side indicator names. Call it after the car, the side or the tuning has changed by
// another way than the control itself. Without a builder it leaves the controls as they were.
void GaragePanel::Refresh() {
  if (!garage || !garage->carModificationBuilder) return;
  const CarModificationBuilder& builder = *garage->carModificationBuilder;
  const Axle side = CarSideIndicator::selectedSide;
  // Setting the sliders from the car changes nothing and bills nothing.
  refreshing_ = true;
  for (const Ref<TuningSlider>& control : sliders) {
    if (!control || !control->slider) continue;
    const Vec2 range = TuningRange(builder, control->tuning);
    control->slider->SetRange(range.x, range.y);
    const float value = ReadTuning(builder, control->tuning, side);
    control->slider->SetValue(value);
    SetText(control->valueText, TuningValueText(control->tuning, value));
  }
  for (const Ref<PartSelector>& selector : parts) {
    if (selector) SetText(selector->title, PartLabel(builder, selector->part, side));
  }
  // Lowered before RefreshPaint, which raises and lowers the flag by itself.
  refreshing_ = false;
  UpdateBumperButtons();
  RefreshPaint();
}

// Takes a slider's move to the selected axle. The check of refreshing_ comes first, because
// Refresh sets the same sliders and its values are no edits.
void GaragePanel::OnSlider(TuningSlider& control, float value) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  const Axle side = CarSideIndicator::selectedSide;
  // Handling costs nothing: it goes with the stored record and is saved at once. The other tunings
  // get no record, so they stay with the builder until the bill is paid.
  const bool free = IsHandling(control.tuning);
  WriteTuning(builder, control.tuning, side, value, free ? garage->originalCarSaveData.get() : nullptr);
  if (free) GameInstance::SaveStats();
  // The text is read back from the builder and not taken from the slider, so it shows the value
  // that the car really holds.
  SetText(control.valueText, TuningValueText(control.tuning, ReadTuning(builder, control.tuning, side)));
  if (bill) bill->UpdateUI();
}

void GaragePanel::OnPart(PartSelector& selector, bool next) {
  if (!garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  // Moves the part one step on the selected axle, in the builder only; the stored car keeps its
  // part until the change is paid.
  StepPart(builder, selector.part, CarSideIndicator::selectedSide, next);
  SetText(selector.title, PartLabel(builder, selector.part, CarSideIndicator::selectedSide));
  PlayClickSound();
  if (bill) bill->UpdateUI();
}

void GaragePanel::ToggleBumper(bool front) {
  if (!garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  // Bumpers cost nothing: the stored record takes them at once.
  const bool fitted = !(front ? builder.frontBumperActive() : builder.rearBumperActive());
  if (front) {
    builder.frontBumperActive(fitted);
    // The front is kept in x and the rear in y, as 1 or 0. EditsSelectedCar has made sure that
    // this record is the selected car itself, so saving the player's record stores the change.
    garage->originalCarSaveData->bumperActive.x = fitted ? 1.f : 0.f;
  } else {
    builder.rearBumperActive(fitted);
    garage->originalCarSaveData->bumperActive.y = fitted ? 1.f : 0.f;
  }
  GameInstance::SaveStats();
  PlayClickSound();
  UpdateBumperButtons();
}

// Shows a bumper button only for a car that has that bumper, and labels it with what the next
// press will do: "Remove" while it is fitted, "Install" while it is off.
void GaragePanel::UpdateBumperButtons() {
  const CarModificationBuilder* builder = garage ? garage->carModificationBuilder.Get() : nullptr;
  const auto update = [&](const Ref<Button>& button, bool has, bool fitted, const char* remove, const char* install) {
    if (!button) return;
    button->node.SetActive(has);
    const char* key = fitted ? remove : install;
    SetText(button->label, Translation::Get(key));
    if (button->label) {
      if (const Ref<LanguageSelector> words = button->label->node.Find<LanguageSelector>()) {
        // The label's own row of translations changes with the word, so that a later change of
        // language does not bring the old word back.
        words->texts = Translation::Row(key);
      }
    }
  };
  update(frontBumperButton, builder && builder->frontBumper, builder && builder->frontBumperActive(),
         "Remove Front Bumper", "Install Front Bumper");
  update(rearBumperButton, builder && builder->rearBumper, builder && builder->rearBumperActive(), "Remove Rear Bumper",
         "Install Rear Bumper");
}

void GaragePanel::ResetDefaultSetup() {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  // Works on the builder for the selected axle and stores nothing here. The bill is updated next,
  // and Refresh then moves the sliders to the new values.
  ResetToStock(*garage->carModificationBuilder, CarSideIndicator::selectedSide);
  if (bill) bill->UpdateUI();
  Refresh();
}

PresetControls GaragePanel::Presets() const {
  // Filled by position, so the order must follow that of PresetControls; two swapped references of
  // the same type would go unnoticed by the compiler.
  return {presetRowTemplate, presetsParent,       saveNewPresetButton, savePresetButton,
          removeButton,      saveNewPresetWindow, removePresetWindow,  presetNameInput};
}

void GaragePanel::GeneratePresetsUI() {
  if (!garage || !garage->carModificationBuilder) {
    // Without a builder the old rows are removed, so that presets of a car no longer on the stand
    // are not offered.
    if (presetsParent) {
      for (const Ref<Node>& child : presetsParent->Children()) child->DestroyNow();
    }
    return;
  }
  Presets().ShowRows(
      *this, garage->carModificationBuilder->waznyehPresets, [this](int index) { LoadPreset(index); },
      [this](int index) { RemovePreset(index); });
}

void GaragePanel::SaveNewPreset(const std::string& presetName) {
  if (!garage || !garage->carModificationBuilder) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  // Taken from the builder as it stands, unpaid changes included. The save that follows stores the
  // presets alone, so those changes are not slipped into the stored car.
  builder.waznyehPresets.push_back(TakePreset(builder, presetName));
  garage->SaveWaznyatPresetsOnly();
  GeneratePresetsUI();
}

void GaragePanel::LoadPreset(int presetIndex) {
  if (!garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  if (presetIndex < 0 || presetIndex >= static_cast<int>(builder.waznyehPresets.size())) return;
  // The qualifier is needed: the plain name would find this class's own LoadPreset, which takes
  // only an index.
  tavix::LoadPreset(builder, builder.waznyehPresets[presetIndex]);
  // A preset can change several tunings at once, so the controls are all read again before the
  // bill is updated.
  Refresh();
  if (bill) bill->UpdateUI();
}

void GaragePanel::RemovePreset(int index) {
  if (!garage || !garage->carModificationBuilder) return;
  auto& presets = garage->carModificationBuilder->waznyehPresets;
  if (index < 0 || index >= static_cast<int>(presets.size())) {
    Log::Error("Index of preset to be  removed is out of bounds!");
    return;
  }
  presets.erase(presets.begin() + index);
  garage->SaveWaznyatPresetsOnly();
  // The rows carry their index, and erasing shifts those behind: after removing 1 of 0 to 3, the
  // old 2 and 3 are 1 and 2. Old rows would load or remove the wrong preset, so they are made
  // anew.
  GeneratePresetsUI();
}

namespace {

/// The underlight's alpha is its switch: this when on, 0 when off.
constexpr float UnderlightOn = 0.66f;

}  // namespace

// Switches the colour tab to another part of the car, with its sound, controls, camera and title.
// It also starts the burnout for the smoke and stops it for the other parts.
void GaragePanel::ChoosePaint(PaintTarget target) {
  paintTarget = target;
  PlayPaintSound(target);
  // A stored underlight alpha that is neither off nor on is put on when its part is chosen; the bill shows it.
  if (target == PaintTarget::Underlight && garage && garage->EditsSelectedCar()) {
    CarModificationBuilder& builder = *garage->carModificationBuilder;
    const Color light = builder.underlightColor();
    // An alpha of 0 means off and stays so. The rest is compared as Color32, so that a difference
    // too small to survive that conversion does not count as a change and does not reach the bill.
    if (light.a > 0 && Color32(light).a != Color32(light.WithAlpha(UnderlightOn)).a) {
      builder.underlightColor(light.WithAlpha(UnderlightOn));
      if (bill) bill->UpdateUI();
    }
  }
  RefreshPaint();
  // The open tab is asked too, since the smoke may still be the chosen part while another view is
  // showing.
  Burnout(currentTab == Colour && target == PaintTarget::Smoke);
  Frame(currentTab);
  if (currentTab == Colour) ShowTitle();
}

// Puts the colour tab's controls in step with the builder and shows the options of the chosen
// part. It runs after most paint changes, because one of them can alter other controls: a picked
// smoke colour ends the rainbow, and a sticker ends the skin.
void GaragePanel::RefreshPaint() {
  if (!garage || !garage->carModificationBuilder) return;
  const CarModificationBuilder& builder = *garage->carModificationBuilder;
  const int chosen = static_cast<int>(paintTarget);
  for (int target = 0; target < PaintTargetCount; ++target) {
    Show(paintChosen[target], target == chosen);
    Show(paintOptions[target], target == chosen);
    if (paintButtons[target]) paintButtons[target]->interactable = target != chosen;
  }
  // Stickers take no colour, so the picker is away while they are chosen.
  if (picker) picker->node.SetActive(paintTarget != PaintTarget::Stickers);
  // Putting the controls in step with the car changes nothing and bills nothing.
  refreshing_ = true;
  if (picker) {
    switch (paintTarget) {
      case PaintTarget::Body:
      case PaintTarget::Stickers:
        picker->SetValue(builder.bodyColor().WithAlpha(1));
        break;
      case PaintTarget::Rims: {
        // The picker can show one colour only. With both axles selected it shows the front's,
        // although a new colour then goes to both.
        const bool rear = CarSideIndicator::selectedSide == Axle::Rear;
        picker->SetValue((rear ? builder.rearRimColor() : builder.frontRimColor()).WithAlpha(1));
        break;
      }
      case PaintTarget::Glass:
        picker->SetValue(builder.glassColor().WithAlpha(1));
        break;
      case PaintTarget::Smoke:
        picker->SetValue(builder.smokeColor().WithAlpha(1));
        break;
      case PaintTarget::Underlight:
        // The alpha goes in unchanged, unlike the others: it is the light's switch, and OnColour
        // writes back the alpha that the picker returns.
        picker->SetValue(builder.underlightColor());
        break;
    }
  }
  if (metallicSlider) metallicSlider->SetValue(builder.metallic());
  if (frontGlassField) frontGlassField->SetValue(builder.FrontGlassString());
  if (rearGlassField) rearGlassField->SetValue(builder.RearGlassString());
  Show(chromeChosen, builder.chromeMatte());
  Show(matteChosen, !builder.chromeMatte());
  if (chromeButton) chromeButton->interactable = !builder.chromeMatte();
  if (matteButton) matteButton->interactable = builder.chromeMatte();
  for (std::size_t sticker = 0; sticker < stickerChosen.size(); ++sticker) {
    // Buttons run one ahead of the stickers: button 0 is marked for sticker -1, button 3 for
    // sticker 2.
    Show(stickerChosen[sticker], builder.sticker() == static_cast<int>(sticker) - 1);
  }
  if (stickerSizeSlider) stickerSizeSlider->SetValue(builder.stickerSize());
  // Only the bundles and the limited cars come with a skin; while it is on, no sticker size is offered.
  const CatalogueCar* shown = Catalogue::Find(garage->shownCarName);
  const bool skinned = shown && shown->category >= Catalogue::BundleCategory;
  Show(skinRow, skinned);
  if (skinToggle) skinToggle->SetOn(builder.enableSkin());
  Show(stickerSizeRow, !(skinned && builder.enableSkin()));
  if (rainbowToggle) rainbowToggle->SetOn(builder.smokeRainbowColor());
  if (underlightToggle) underlightToggle->SetOn(builder.underlightColor().a > 0);
  if (pulseToggle) pulseToggle->SetOn(builder.underlightPulse());
  if (policeToggle) policeToggle->SetOn(builder.underlightPolice());
  refreshing_ = false;
}

// Gives the picked colour to the chosen part of the builder. Apart from the underlight, the parts
// get full alpha, so a transparent pick cannot make the paint see-through.
void GaragePanel::OnColour(Color color) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  switch (paintTarget) {
    case PaintTarget::Body:
      builder.bodyColor(color.WithAlpha(1));
      break;
    case PaintTarget::Stickers:
      return;
    case PaintTarget::Rims:
      // Two tests instead of one choice: the front passes only the first, the rear only the
      // second, and both axles pass the two of them.
      if (CarSideIndicator::selectedSide != Axle::Rear) builder.frontRimColor(color.WithAlpha(1));
      if (CarSideIndicator::selectedSide != Axle::Front) builder.rearRimColor(color.WithAlpha(1));
      break;
    case PaintTarget::Glass:
      builder.glassColor(color.WithAlpha(1));
      break;
    case PaintTarget::Smoke:
      // Picking a colour puts out the rainbow.
      builder.smokeRainbowColor(false);
      builder.smokeColor(color.WithAlpha(1));
      break;
    case PaintTarget::Underlight:
      // The picker keeps the alpha it was given, so a colour does not switch the light.
      builder.underlightColor(color);
      break;
  }
  if (bill) bill->UpdateUI();
  // Needed for more than the picker: after a smoke colour it shows the rainbow toggle as off.
  RefreshPaint();
}

void GaragePanel::OnSticker(int sticker) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  // A sticker goes over the paint, not over a skin.
  if (builder.enableSkin()) CarSkinActive(false);
  builder.sticker(sticker);
  PlayClickSound();
  if (bill) bill->UpdateUI();
  RefreshPaint();
}

void GaragePanel::OnStickerSize(float size) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  // No other control depends on the size, so the bill is updated without a RefreshPaint.
  garage->carModificationBuilder->stickerSize(size);
  if (bill) bill->UpdateUI();
}

// Puts the bundled skin on or off, in the builder and in the stored car. RefreshPaint then shows
// or hides the row for the sticker size, which is not offered while a skin is on.
void GaragePanel::CarSkinActive(bool on) {
  if (!garage || !garage->EditsSelectedCar()) return;
  garage->carModificationBuilder->enableSkin(on);
  // The skin bypasses the bill: the stored car takes it, and it is saved, at once.
  garage->originalCarSaveData->enableSkin = on;
  GameInstance::SaveStats();
  RefreshPaint();
}

void GaragePanel::OnMetallic(float value) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  garage->carModificationBuilder->metallic(value);
  if (bill) bill->UpdateUI();
}

// Called from the chrome and matte buttons. RefreshPaint only changes which of them can be pressed
// and does not press them, so refreshing_ need not be asked here.
void GaragePanel::OnChrome(bool chrome) {
  if (!garage || !garage->EditsSelectedCar()) return;
  garage->carModificationBuilder->chromeMatte(chrome);
  if (bill) bill->UpdateUI();
  RefreshPaint();
}

void GaragePanel::OnRainbow(bool on) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  builder.smokeRainbowColor(on);
  // With the rainbow off the smoke takes the colour that the picker shows, so the two agree again.
  if (!on && picker) builder.smokeColor(picker->Value().WithAlpha(1));
  if (bill) bill->UpdateUI();
}

void GaragePanel::OnUnderlight(bool on) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  // Only the alpha changes. The colour stays in the builder while the light is off, and switching
  // it on again brings the same colour back.
  builder.underlightColor(builder.underlightColor().WithAlpha(on ? UnderlightOn : 0));
  if (bill) bill->UpdateUI();
  RefreshPaint();
}

void GaragePanel::OnPulse(bool on) { OnFlash(true, on); }

void GaragePanel::OnPolice(bool on) { OnFlash(false, on); }

// Sets one way of flashing. Turning it on puts the other out; turning it off leaves the other
// alone, so both may be off. RefreshPaint moves the toggles to match, and refreshing_ keeps that
// from coming back in here.
void GaragePanel::OnFlash(bool pulse, bool on) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  // Pulse and police flashing take turns.
  if (pulse) {
    builder.underlightPulse(on);
    if (on) builder.underlightPolice(false);
  } else {
    builder.underlightPolice(on);
    if (on) builder.underlightPulse(false);
  }
  if (bill) bill->UpdateUI();
  RefreshPaint();
}

void GaragePanel::WriteOnGlass() {
  if (!garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  // The record keeps the words as typed; the builder masks them on the window. A window left empty and as it was
  // keeps its colour too.
  if (frontGlassField && !(frontGlassField->Value().empty() && builder.FrontGlassString().empty())) {
    builder.FrontGlassString(frontGlassField->Value());
    builder.frontGlassColor(selectedInk);
  }
  if (rearGlassField && !(rearGlassField->Value().empty() && builder.RearGlassString().empty())) {
    builder.RearGlassString(rearGlassField->Value());
    builder.rearGlassColor(selectedInk);
  }
  if (bill) bill->UpdateUI();
}

// Starts or ends the show of spinning wheels for the smoke. burnoutCar_ is also the state: set
// means on, so a repeated call with the same wish returns at once. Starting only begins to start
// the engine; OnUpdate takes over when it runs.
void GaragePanel::Burnout(bool on) {
  if (on == bool(burnoutCar_)) return;
  if (on) {
    // Without a car or a controller the state stays off, so a later call can try again.
    if (!garage || !garage->car) return;
    burnoutCar_ = garage->car->Find<VKT_CarControllerV3>();
    if (!burnoutCar_) return;
    // The engine is off in the garage; the body stays on the stand while the wheels spin.
    if (burnoutCar_->rigid) burnoutCar_->rigid->isKinematic = true;
    burnoutCar_->KillOrStartEngine();
    burningOut_ = false;
    return;
  }
  VKT_CarControllerV3& car = *burnoutCar_;
  if (car.rigid) car.rigid->isKinematic = false;
  car.gasInput = 0;
  // KillOrStartEngine is one switch for both ways. It is pressed only while the engine runs or is
  // starting, as it would otherwise start an engine that is off.
  if (car.engineRunning || car.engineStarting) car.KillOrStartEngine();
  if (car.chassis) {
    // Puts the chassis back to zero offset and no rotation within the car, so that a lean from the
    // burnout does not stay on the stand.
    car.chassis->SetLocalPosition(Vec3(0));
    car.chassis->SetLocalRotation(Quat(1, 0, 0, 0));
  }
  car.mainMenuBurnout = false;
  burningOut_ = false;
  burnoutCar_ = nullptr;
}

// Waits for the engine that Burnout has started, sets the inputs once when it runs, and marks that
// with burningOut_. The gas is then given again on each update until Burnout ends the show.
void GaragePanel::OnUpdate() {
  if (!burnoutCar_) return;
  // Once the engine runs, the wheels spin and smoke for as long as the smoke is chosen.
  if (!burningOut_ && burnoutCar_->engineRunning) {
    burnoutCar_->handbrakeInput = 0;
    burnoutCar_->boostInput = 1;
    burnoutCar_->fuelInput = 1;
    burnoutCar_->mainMenuBurnout = true;
    burningOut_ = true;
  }
  if (burningOut_) burnoutCar_->gasInput = 1;
}

}  // namespace tavix
