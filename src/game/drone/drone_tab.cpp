/*
 * Runs the drone showroom, where drones are browsed, bought and selected, and the tab where one is
 * recoloured and given stickers for a price. Navigate is the centre: it moves the focus and takes
 * that drone's current record as the baseline. Edits go to the focused drone's builder alone, and
 * the bill prices the difference between builder and baseline. Paying copies the builder's record
 * into the player's stats and makes it the new baseline, which empties the bill; discarding pushes
 * the baseline back into the builder. Leaving either screen passes through the bill, and popups
 * and screens each add a back action that must be used up in reverse order.
 */
#include "game/drone/drone_tab.h"

#include <fmt/format.h>

#include <cmath>

#include "game/drone/drone_builder.h"
#include "game/drone/drone_controller.h"
#include "game/garage/car_impounded_panel.h"
#include "game/garage/garage.h"
#include "game/garage/garage_panel.h"
#include "game/garage/garage_sounds.h"
#include "game/garage/orbit_camera.h"
#include "game/garage/purchase_bill.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/in_main_menu.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/color_text.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/marketing.h"
#include "platform/particles.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr float StandLift = 0.3f;  ///< How far above its stand the drone in focus hovers, metres.

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void ShowButton(const Ref<Button>& button, bool shown) {
  if (button) button->node.SetActive(shown);
}

ZentraOrbitCamera* OrbitCamera() {
  const Ref<Camera> eye = Camera::Main();
  return eye ? eye->node.Find<ZentraOrbitCamera>().Get() : nullptr;
}

/// Drops the newest back action once the actions already asked for have run.
void DropBackLater(Owner owner) {
  MainThreadDispatcher::Enqueue({owner, [] { BackManager::ConsumeLastBack(); }});
}

}  // namespace

// The drone garage.

int DroneTab::GetDroneIndexByName(std::string_view name) {
  // An unknown name falls back to the first drone, so the result can always index the paths and
  // prices.
  for (int i = 0; i < DroneCount; ++i) {
    if (name == dronePaths[i]) return i;
  }
  return 0;
}

void DroneTab::OnWake() { Instance = this; }

void DroneTab::OnDestroy() {
  // Only the current instance clears the pointer, so a tab destroyed after another has woken does
  // not wipe out the newer one.
  if (Instance.Get() == this) Instance = nullptr;
}

// With unpaid changes on the car's bill it does not open yet: it leaves itself as the action to
// run after the discard popup, and then comes through here again with the bill tested afresh.
void DroneTab::DroneButton() {
  const Ref<GaragePanel> garage = GaragePanel::Instance;
  if (garage && garage->bill && garage->bill->IsEnabled) {
    garage->bill->discardDelegate = Callback(this, [this] { DroneButton(); });
    garage->bill->ShowDiscardPopup();
    return;
  }
  ThroughBlack([this] {
    if (MainMenu::Instance && MainMenu::Instance->CarImpoundedPanel) {
      MainMenu::Instance->CarImpoundedPanel->node.SetActive(false);
    }
    Show(garagePanel, false);
    node.SetActive(true);
    ShowTitle();
    BackManager::RegisterBack({this, [this] { CarGarageButton(); }});
  });
}

// Without a garage panel there is no fade and the action runs at once, so callers must not count
// on a delay.
void DroneTab::ThroughBlack(std::function<void()> whenBlack) {
  if (GaragePanel::Instance) return GaragePanel::Instance->FadeThroughBlack(std::move(whenBlack));
  whenBlack();
}

void DroneTab::ShowTitle() {
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar("Drone", true, false);
}

void DroneTab::RegisterBackAndOpenIAP() {
  BackManager::Back();
  if (MainMenu::Instance) MainMenu::Instance->OpenIAP();
}

// Serves as its own back action: if the bill holds it up, it is registered again and can be asked
// for once more.
void DroneTab::CarGarageButton() { LeaveUnlessUnpaid(&DroneTab::CarGarageButton, &DroneTab::ReturnToGarage); }

// Leaves at once when nothing is owed. Otherwise the back action that brought the player here is
// registered again, and ShowDiscardPopup then puts its own on top. Closing the popup uses up the
// upper one; the delegate drops the lower one before leaving, so no stale way out remains. The
// order of the two registrations therefore matters.
void DroneTab::LeaveUnlessUnpaid(void (DroneTab::*again)(), void (DroneTab::*leave)()) {
  if (dronePurchaseBill && dronePurchaseBill->totalValue() != 0) {
    // Still the way out, until the changes are paid for or put back.
    BackManager::RegisterBack({this, [this, again] { (this->*again)(); }});
    dronePurchaseBill->discardDelegate = Callback(this, [this, leave] {
      DropBackLater(this);
      (this->*leave)();
    });
    dronePurchaseBill->ShowDiscardPopup();
    return;
  }
  (this->*leave)();
}

void DroneTab::ReturnToGarage() {
  // Closing puts the player's own car back on the stand and rebuilds the drone from its stored record, which drops
  // what was discarded.
  ThroughBlack([this] {
    node.SetActive(false);
    // The garage opens on its cars tab, which names itself.
    Show(garagePanel, true);
  });
}

// Clears the garage's stand for the showroom: the car is only hidden, since OnDisable shows it
// again, but the garage's drone is destroyed and rebuilt on leaving.
void DroneTab::OnEnable() {
  OnlineManager::LogEvent("Entered_Drone_Modification_Tab");
  for (const Ref<Node>& stand : spawnPoints) {
    if (stand && stand->Parent()) stand->Parent()->SetActive(true);
  }
  if (GameInstance::playerStats) {
    const std::optional<DroneSaveData> selected = GameInstance::playerStats->GetSelectedDrone();
    if (selected) originalDroneSaveData = *selected;
    if (GameInstance::Instance && selected) GameInstance::Instance->shownDroneName = selected->name;
  }
  if (Garage* garage = Garage::Instance.Get()) {
    if (garage->car) garage->car->SetActive(false);
    if (garage->placeholder) garage->placeholder->SetActive(false);
    if (garage->drone) garage->drone->Destroy();
    garage->drone = nullptr;
    Resources::ReleaseUnused();
  }
  // Every visit starts at the showroom, with nothing on the bill.
  Show(dronesTab, true);
  Show(droneColorTab, false);
  Show(buyPopup, false);
  Show(insufficientFundsPopup, false);
  // Must come before the bill is refreshed: with no builder every item prices at 0, so the bill
  // closes.
  droneModificationBuilder = nullptr;
  if (dronePurchaseBill) dronePurchaseBill->UpdateUI();
  CreateDrone();
}

void DroneTab::CreateDrone() { building_ = StartRoutine(BuildShowroom()); }

// Builds the drones one frame after the tab opens, and ends by focusing one through Navigate.
Routine DroneTab::BuildShowroom() {
  co_await NextFrame();
  for (const Ref<Node>& drone : drones) {
    if (drone) drone->Destroy();
  }
  drones.clear();
  PlayerStats* stats = GameInstance::playerStats.get();
  const std::optional<DroneSaveData> selected = stats ? stats->GetSelectedDrone() : std::nullopt;
  for (int i = 0; i < DroneCount; ++i) {
    const std::string name = dronePaths[i];
    // This index counts through the catalogue of paths, while the one of the same name in the
    // player's stats counts through the purchased drones. A player whose only drone is third in
    // the catalogue has 2 here and 0 there. With no match the last focus is kept.
    if (selected && selected->name == name) selectedDroneIndex = i;
    const Template model = Resources::LoadTemplate(DRONE_PATH_PREFIX + name);
    const Ref<Node> stand = spawnPoints[i];
    Ref<Node> drone =
        model ? model.CreateAt(stand ? stand->Position() : Vec3(0), stand ? stand->Rotation() : Quat()) : nullptr;
    // A model that failed to load still takes its place as null, so positions here keep matching
    // the paths, stands and prices.
    drones.push_back(drone);
    if (!drone) continue;
    // The drone can rise and sink over its stand but cannot drift sideways off it.
    if (const Ref<Rigidbody> body = drone->Find<Rigidbody>()) body->constraints = FreezePositionX | FreezePositionZ;
    const int owned = stats ? stats->GetDroneIndex(name) : -1;
    // An owned drone shows its saved look and any other its default. The builder gets the record
    // as JSON text, so edits do not touch the stored record until SaveDrone copies them back.
    const DroneSaveData record =
        owned >= 0 ? *stats->purchasedDrones[static_cast<std::size_t>(owned)] : DroneSaveData::GetDefaultDrone(name);
    if (const Ref<DroneBuilder> builder = drone->Find<DroneBuilder>()) builder->SetupDrone(record.ToJson());
  }
  Navigate(selectedDroneIndex);
}

void DroneTab::OnUpdate() {
  // A preview car that finishes building while the drones are shown makes way for them.
  if (Garage* garage = Garage::Instance.Get(); garage && garage->car && garage->car->IsActiveSelf()) {
    garage->car->SetActive(false);
  }
}

void DroneTab::OnDisable() {
  // Stopped before the cleanup, so that a build still waiting for its frame cannot put drones on
  // the stands of a closed tab.
  building_.Stop();
  // The stands, and the air that blows under the one in focus, go with the panel.
  for (const Ref<Node>& stand : spawnPoints) {
    if (stand && stand->Parent()) stand->Parent()->SetActive(false);
  }
  for (const Ref<Node>& drone : drones) {
    if (drone) drone->Destroy();
  }
  drones.clear();
  droneModificationBuilder = nullptr;
  Show(buyPopup, false);
  Show(insufficientFundsPopup, false);
  if (ZentraOrbitCamera* orbit = OrbitCamera()) {
    orbit->focused = true;
    orbit->ResetFocus();
  }
  if (Garage* garage = Garage::Instance.Get()) {
    if (garage->car) {
      garage->car->SetActive(true);
    } else if (garage->placeholder) {
      garage->placeholder->SetActive(true);
    }
    // Comes after the showroom's drones are gone, and replaces the garage drone that OnEnable
    // destroyed.
    garage->CreateDrone();
  }
}

// Going back adds DroneCount - 1 rather than subtracting 1, which keeps the sum from going
// negative before the remainder. With five drones, back from 0 gives 4 % 5 = 4.
void DroneTab::NavButtons(bool next) { Navigate((selectedDroneIndex + (next ? 1 : DroneCount - 1)) % DroneCount); }

// Prices the drone by the name that Navigate last stored, so the popup and the purchase charge for
// the one in view.
int DroneTab::ShownPrice() const {
  const std::string name = GameInstance::Instance ? GameInstance::Instance->shownDroneName : std::string();
  return GameInstance::GetDiscountedPrice(static_cast<float>(dronePrices[GetDroneIndexByName(name)]));
}

// Moves the focus to a catalogue index and redraws everything that depends on it. Buying and
// selecting call it with the unchanged index just to refresh the marks and buttons. An index out
// of range is ignored.
void DroneTab::Navigate(int index) {
  if (index < 0 || index >= DroneCount) return;
  selectedDroneIndex = index;
  PlayerStats* stats = GameInstance::playerStats.get();
  const int owned = stats ? stats->GetDroneIndex(dronePaths[index]) : -1;
  for (int i = 0; i < static_cast<int>(drones.size()); ++i) {
    const Ref<Node>& drone = drones[static_cast<std::size_t>(i)];
    if (const Ref<ParticleSystem> wind = droneWind[i]) wind->emitting = i == index;
    if (!drone) continue;
    // The others settle on their stands.
    if (const Ref<Drone_Controller> flight = drone->Find<Drone_Controller>()) flight->motorOn = i == index;
    if (i == index && spawnPoints[i]) {
      Animate(PositionOf(*drone)).To(spawnPoints[i]->Position() + Vec3(0, StandLift, 0), 1);
    }
  }
  const int price = GameInstance::GetDiscountedPrice(static_cast<float>(dronePrices[index]));
  if (priceText) priceText->text = std::to_string(price);
  Show(priceIcon, owned < 0);
  if (priceText) priceText->node.SetActive(owned < 0);
  ShowButton(buyButton, owned < 0);
  // An unowned drone shows its price and the buy button. An owned one can be modified, and shows
  // either the in-use mark or the owned mark with the select button.
  const bool inUse = owned >= 0 && stats && owned == stats->selectedDroneIndex;
  Show(inUseMark, inUse);
  Show(ownedMark, owned >= 0 && !inUse);
  ShowButton(selectButton, owned >= 0 && !inUse);
  ShowButton(modifyButton, owned >= 0);
  const Ref<Node>& focused = index < static_cast<int>(drones.size()) ? drones[index] : Ref<Node>();
  droneModificationBuilder = focused ? focused->Find<DroneModificationBuilder>() : nullptr;
  if (droneModificationBuilder && droneModificationBuilder->saveData()) {
    // The baseline for the bill, so it must be set before the refresh below. An edit still unpaid
    // at this point would become part of the baseline and price at 0.
    originalDroneSaveData = *droneModificationBuilder->saveData();
  }
  if (GameInstance::Instance) GameInstance::Instance->shownDroneName = dronePaths[index];
  if (ZentraOrbitCamera* orbit = OrbitCamera(); orbit && spawnPoints[index]) orbit->Drone(*spawnPoints[index]);
  if (dronePurchaseBill) dronePurchaseBill->UpdateUI();
}

// The back action added here is what closes the popup, so code that acts on a popup's button calls
// BackManager::Back first.
void DroneTab::ShowPopup(const Ref<Node>& popup) {
  if (!popup) return;
  popup->SetActive(true);
  BackManager::RegisterBack({this, [popup] { Show(popup, false); }});
}

void DroneTab::BuySelectButton() {
  const int price = ShownPrice();
  if (buyPopupPriceText) {
    // In display order, with the digits as the price shows them everywhere else.
    buyPopupPriceText->text = IsArabic() ? fmt::format("؟{} {}", price, StringExtension::FixRtlLetters("شراء مقابل"))
                                         : fmt::format("BUY FOR {}?", price);
  }
  ClickInMainMenu();
  ShowPopup(buyPopup);
}

// Closes the popup, then charges and adds the drone. Ownership is tested before the money is
// taken, so a repeated press cannot pay twice, and the record is added only after the payment
// succeeds. The new drone is not selected; that is left to SelectButton.
void DroneTab::BuyDrone() {
  BackManager::Back();
  PlayerStats* stats = GameInstance::playerStats.get();
  if (!stats || !GameInstance::Instance) return;
  const std::string name = GameInstance::Instance->shownDroneName;
  if (stats->GetDroneIndex(name) >= 0) return;
  if (!Wallet::TrySpend(Currency::Coins, ShownPrice())) {
    PlayErrorSound();
    ShowPopup(insufficientFundsPopup);
    return;
  }
  DroneSaveData record = DroneSaveData::GetDefaultDrone(name);
  record.name = name;
  stats->purchasedDrones.push_back(std::make_shared<DroneSaveData>(std::move(record)));
  GameInstance::SaveStats();
  UpdateCoins();
  // Refreshes the same drone, which now counts as owned, so the price gives way to the select and
  // modify buttons.
  Navigate(selectedDroneIndex);
  Attribution::TrackAction("Bought_Drone");
  PlayBuySound();
}

void DroneTab::SelectButton() {
  ClickInMainMenu();
  PlayerStats* stats = GameInstance::playerStats.get();
  if (!stats || !GameInstance::Instance) return;
  const int owned = stats->GetDroneIndex(GameInstance::Instance->shownDroneName);
  if (owned < 0) return;
  // Stores the place among the purchased drones, not in the catalogue; Navigate compares against
  // the same kind of index.
  stats->selectedDroneIndex = owned;
  Navigate(selectedDroneIndex);
  GameInstance::SaveStats();
}

// Adds its back action on top of the one that leads to the garage, so the first back returns to
// the showroom and the second leaves the tab.
void DroneTab::ModifyButton() {
  Show(dronesTab, false);
  Show(droneColorTab, true);
  ClickInMainMenu();
  BackManager::RegisterBack({this, [this] { ModifyBack(); }});
}

void DroneTab::ReturnToShowroom() {
  Show(droneColorTab, false);
  Show(dronesTab, true);
}

// Holds the player in the colour tab while changes are unpaid, by the same check as the way to the
// garage.
void DroneTab::ModifyBack() { LeaveUnlessUnpaid(&DroneTab::ModifyBack, &DroneTab::ReturnToShowroom); }

// Copies the focused drone's edited record into the player's purchased one. It does nothing for a
// drone that is not owned or has no builder record.
void DroneTab::SaveDrone() {
  PlayerStats* stats = GameInstance::playerStats.get();
  if (!stats || stats->purchasedDrones.empty() || !GameInstance::Instance || !droneModificationBuilder ||
      !droneModificationBuilder->saveData()) {
    return;
  }
  const int owned = stats->GetDroneIndex(GameInstance::Instance->shownDroneName);
  if (owned < 0) return;
  DroneSaveData& stored = *stats->purchasedDrones[static_cast<std::size_t>(owned)];
  stored = *droneModificationBuilder->saveData();
  // Moves the baseline along with the saved record, so that the next refresh of the bill finds no
  // difference.
  originalDroneSaveData = stored;
  GameInstance::SaveStats();
}

// The body or the spokes.

void DronePartIndicator::ChangePart() {
  selectedPart = selectedPart == Part::Body ? Part::Spokes : Part::Body;
  // Raised after the part has changed, because the listening colour tab reads selectedPart to
  // choose which colour to show.
  OnPartChanged.Raise();
  UpdateUI();
}

void DronePartIndicator::UpdateUI() {
  if (body) body->node.SetActive(selectedPart == Part::Body);
  for (const Ref<Image>& spoke : spokes) {
    if (spoke) spoke->node.SetActive(selectedPart == Part::Spokes);
  }
}

// The modification tab.

DroneModificationBuilder* DroneColorTab::Builder() const {
  return DroneTab::Instance ? DroneTab::Instance->droneModificationBuilder.Get() : nullptr;
}

void DroneColorTab::Bill() const {
  if (DroneTab::Instance && DroneTab::Instance->dronePurchaseBill) DroneTab::Instance->dronePurchaseBill->UpdateUI();
}

// The wired_ flag keeps the controls from being subscribed twice, which would apply and bill each
// change twice.
void DroneColorTab::OnStart() {
  if (wired_) return;
  wired_ = true;
  if (colorpicker) colorpicker->onChanged.Subscribe(this, [this](Color color) { OnColorChanged(color); });
  if (stickerSizeSlider) {
    stickerSizeSlider->onChanged.Subscribe(this, [this](float value) { OnStickerSliderChanged(value); });
  }
}

void DroneColorTab::OnEnable() {
  // The selected part is shared by all indicators and outlives a visit, so each opening starts
  // again at the body.
  DronePartIndicator::selectedPart = DronePartIndicator::Part::Body;
  if (dronePartIndicator) {
    dronePartIndicator->UpdateUI();
    dronePartIndicator->OnPartChanged.Subscribe(this, [this] { UpdatePicker(); });
  }
  if (DroneTab::Instance) {
    DroneTab::Instance->UpdateUI.Subscribe(this, [this] {
      UpdatePicker();
      UpdateSliders();
    });
  }
  UpdatePicker();
  UpdateSliders();
}

// Undoes the subscriptions of OnEnable; otherwise each new visit would add another set and a
// hidden tab would keep refreshing.
void DroneColorTab::OnDisable() {
  if (dronePartIndicator) dronePartIndicator->OnPartChanged.Unsubscribe(this);
  if (DroneTab::Instance) DroneTab::Instance->UpdateUI.Unsubscribe(this);
}

void DroneColorTab::UpdatePicker() {
  const DroneModificationBuilder* builder = Builder();
  if (!builder || !colorpicker) return;
  // While this is set the change handlers return early, so a value put in by code is not taken for
  // the player's edit, written back to the builder and billed.
  manualChange = true;
  colorpicker->SetValue(DronePartIndicator::selectedPart == DronePartIndicator::Part::Body ? builder->bodyColor()
                                                                                           : builder->spokesColor());
  manualChange = false;
}

void DroneColorTab::UpdateSliders() {
  const DroneModificationBuilder* builder = Builder();
  if (!builder) return;
  manualChange = true;
  if (stickerSizeSlider) {
    stickerSizeSlider->SetValue(builder->stickerSize());
    // A negative sticker means none, and then there is no size to set, so the slider's holder is
    // hidden.
    if (const Ref<Node> holder = stickerSizeSlider->node.Parent()) holder->SetActive(builder->sticker() >= 0);
  }
  for (int j = 0; j < static_cast<int>(stickers.size()); ++j) {
    if (const Ref<Image>& image = stickers[static_cast<std::size_t>(j)]) {
      // The first image stands for no sticker, so the images run one ahead of the values: sticker
      // -1 lights image 0 and sticker 2 lights image 3.
      image->color = Colors::White.WithAlpha(j - 1 == builder->sticker() ? 1.f : 0.5f);
    }
  }
  manualChange = false;
}

void DroneColorTab::OnColorChanged(Color color) {
  DroneModificationBuilder* builder = Builder();
  if (manualChange || !builder) return;
  if (DronePartIndicator::selectedPart == DronePartIndicator::Part::Spokes) {
    builder->spokesColor(color);
  } else {
    builder->bodyColor(color);
  }
  Bill();
}

// Takes the sticker's number, negative for none, writes it to the builder and then refreshes the
// bill and the highlighted image.
void DroneColorTab::OnStickerChanged(int value) {
  DroneModificationBuilder* builder = Builder();
  if (manualChange || !builder) return;
  if (stickerSizeSlider) {
    if (const Ref<Node> holder = stickerSizeSlider->node.Parent()) holder->SetActive(value >= 0);
  }
  builder->sticker(value);
  Bill();
  UpdateSliders();
}

void DroneColorTab::OnStickerSliderChanged(float value) {
  DroneModificationBuilder* builder = Builder();
  if (manualChange || !builder) return;
  builder->stickerSize(value);
  Bill();
  UpdateSliders();
}

// The bill.

int PriceDroneChange(DroneBillChangeItem::ChangeType type, const DroneSaveData& edited, const DroneSaveData& stored) {
  using Type = DroneBillChangeItem::ChangeType;
  // The price is flat for each kind of change, however large, and is compared with the baseline
  // rather than counted by edits: picking a colour and then the old one again costs 0.
  bool differs = false;
  switch (type) {
    case Type::BodyColor:
      differs = edited.bodyColor != stored.bodyColor;
      break;
    case Type::SpokesColor:
      differs = edited.spokesColor != stored.spokesColor;
      break;
    case Type::Sticker:
      differs = edited.sticker != stored.sticker;
      break;
    case Type::StickerSize:
      differs = edited.stickerSize != stored.stickerSize;
      break;
  }
  // The type doubles as the index, so the price table must follow the order of the enumeration.
  const int base = DroneBillChangeItem::changePrices[static_cast<std::size_t>(type)];
  return differs ? GameInstance::GetDiscountedPrice(static_cast<float>(base)) : 0;
}

void DroneBillChangeItem::value(int amount) {
  value_ = amount;
  if (valueText) valueText->text = std::to_string(amount);
}

// Prices this one kind of change and returns the amount for the bill's sum. Without a focused
// drone or its record the price is 0.
int DroneBillChangeItem::UpdateUI() {
  const DroneTab* tab = DroneTab::Instance.Get();
  const DroneModificationBuilder* builder = tab ? tab->droneModificationBuilder.Get() : nullptr;
  value(builder && builder->saveData() ? PriceDroneChange(type, *builder->saveData(), tab->originalDroneSaveData) : 0);
  return value_;
}

// Puts the baseline value back through the builder's own setter, so the model in view changes
// along with its record. The bill is then priced again, and the event makes the open colour tab
// reload its picker and sliders.
void DroneBillChangeItem::RemoveChange() {
  DroneTab* tab = DroneTab::Instance.Get();
  DroneModificationBuilder* builder = tab ? tab->droneModificationBuilder.Get() : nullptr;
  if (!builder) return;
  const DroneSaveData& stored = tab->originalDroneSaveData;
  switch (type) {
    case ChangeType::BodyColor:
      builder->bodyColor(ReadColorText(stored.bodyColor));
      break;
    case ChangeType::SpokesColor:
      builder->spokesColor(ReadColorText(stored.spokesColor));
      break;
    case ChangeType::Sticker:
      builder->sticker(stored.sticker);
      break;
    case ChangeType::StickerSize:
      builder->stickerSize(stored.stickerSize);
      break;
  }
  if (tab->dronePurchaseBill) tab->dronePurchaseBill->UpdateUI();
  tab->UpdateUI.Raise();
}

void DronePurchaseBill::totalValue(int amount) {
  totalValue_ = amount;
  if (totalValueText) totalValueText->text = std::to_string(amount);
}

// Prices every item again and rebuilds the list: items with a price move under the content node,
// the rest are hidden and parked under the bill itself. The sum is stored before the panel is
// shown or hidden, and LeaveUnlessUnpaid reads it from there.
void DronePurchaseBill::UpdateUI() {
  int total = 0, shown = 0;
  for (const Ref<DroneBillChangeItem>& item : droneBillChangeItems) {
    if (!item) continue;
    const int price = item->UpdateUI();
    item->node.SetActive(price != 0);
    if (contentTransform) item->node.SetParent(price != 0 ? contentTransform : Ref<Node>(node), Keep::LocalPose);
    total += price;
    shown += price != 0 ? 1 : 0;
  }
  totalValue(total);
  if (shown > 0) {
    // An active outer button means the bill stays folded, so a further change does not force the
    // panel open.
    if (!(outerButtonObject && outerButtonObject->IsActiveSelf())) Show(purchaseBillObject, true);
  } else {
    Show(outerButtonObject, false);
    Show(purchaseBillObject, false);
  }
}

// Returns whether the changes were paid for. On failure the edits stay on the drone and on the
// bill, so the player can try again.
bool DronePurchaseBill::BuyChanges() {
  // Priced afresh, so that the amount charged matches the edits as they are now.
  UpdateUI();
  if (!Wallet::TrySpend(Currency::Coins, totalValue_)) {
    if (insufficientFundsPopup) {
      insufficientFundsPopup->SetActive(true);
      BackManager::RegisterBack({this, [this] { Show(insufficientFundsPopup, false); }});
    }
    return false;
  }
  if (DroneTab::Instance) DroneTab::Instance->SaveDrone();
  UpdateCoins();
  // Must follow SaveDrone, which moves the baseline; only then do the items price at 0 and the
  // bill close.
  UpdateUI();
  return true;
}

void DronePurchaseBill::BuyChangesButton() {
  if (BuyChanges()) PlayBuySound();
}

// Callers set discardDelegate before this, since the popup's buttons run it to carry on with what
// was interrupted.
void DronePurchaseBill::ShowDiscardPopup() {
  if (!discardChangesPopup) return;
  discardChangesPopup->SetActive(true);
  BackManager::RegisterBack({this, [this] { Show(discardChangesPopup, false); }});
}

// Closes the popup, restores every changed value and then continues with the delegate, which for
// this bill leaves the current screen.
void DronePurchaseBill::DiscardChanges() {
  BackManager::Back();
  for (const Ref<DroneBillChangeItem>& item : droneBillChangeItems) {
    if (item) item->RemoveChange();
  }
  UpdateUI();
  discardDelegate();
  if (DroneTab::Instance) DroneTab::Instance->UpdateUI.Raise();
}

void DronePurchaseBill::DiscardPopupBuyButton() {
  // The popup is closed before paying, because a failed payment opens another popup with its own
  // back action, and a later call would close that one instead.
  BackManager::Back();
  // Without enough coins the delegate is not run: the player stays where they were with the edits
  // intact.
  if (!BuyChanges()) return;
  discardDelegate();
  if (DroneTab::Instance) DroneTab::Instance->UpdateUI.Raise();
}

}  // namespace tavix
