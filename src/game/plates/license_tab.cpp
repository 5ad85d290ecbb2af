/*
 * Shows the player's plates as a grid and moves them between cars. UpdateUI builds the grid from
 * the player's record; a touch on a plate leads to SelectLicense, which changes the stored cars,
 * then the car on the stand, and then saves. The shop and the two popups each register a back
 * action as they open, and that action is what closes them again. Buying a slot spends premium
 * coins first and then raises the capacity that the grid and the shop go by.
 */
#include "game/plates/license_tab.h"

#include "game/garage/garage.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "platform/scene.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

// Takes the method to call, and stays silent in a scene without an audio manager.
void PlaySound(void (MainMenuAudioManager::*sound)()) {
  if (const Ref<MainMenuAudioManager> audio = Scene::Find<MainMenuAudioManager>()) ((*audio).*sound)();
}

/// The car on the garage's stand, when it is the player's selected car.
CarModificationBuilder* ShownBuilder() {
  // Null as well when the stand shows some other car. The tab then marks no plate, and touching
  // one changes nothing.
  const Ref<Garage>& garage = Garage::Instance;
  return garage && garage->carModificationBuilder && garage->EditsSelectedCar() ? garage->carModificationBuilder.Get()
                                                                                : nullptr;
}

}  // namespace

std::shared_ptr<CarSaveData> LicenseTab::ShownCar() {
  if (!GameInstance::playerStats) return nullptr;
  const PlayerStats& stats = *GameInstance::playerStats;
  // With three cars the valid indices are 0 to 2; -1 or 3 gives null. The result shares the
  // record's own object, so what PutOn writes through it lands in the player's stats.
  if (stats.selectedCarIndex < 0 || stats.selectedCarIndex >= static_cast<int>(stats.purchasedCars.size()))
    return nullptr;
  return stats.purchasedCars[stats.selectedCarIndex];
}

// With A on the shown car and B on another, putting on B leaves B on the shown car and A on the
// other. If the shown car had no plate, the other car ends up with none. The shown car's old plate
// is read inside the loop, so it may be overwritten only after it.
void LicenseTab::PutOn(std::vector<std::shared_ptr<CarSaveData>>& cars, CarSaveData& shown, const std::string& plate) {
  if (shown.licenseString == plate) return;
  for (const std::shared_ptr<CarSaveData>& car : cars) {
    if (!car || car.get() == &shown || car->licenseString.empty()) continue;
    // Stopping at the first match relies on the rule that this method keeps: no other car can have
    // the same plate.
    if (car->licenseString == plate) {
      car->licenseString = shown.licenseString;
      break;
    }
  }
  shown.licenseString = plate;
}

void LicenseTab::OnEnable() {
  if (!licensesScrollViewContent) return;
  HideAllBordersFromSelected();
  UpdateUI();
}

void LicenseTab::OnDisable() {
  if (licenseStorePopup) licenseStorePopup->SetActive(false);
}

void LicenseTab::UpdateUI() {
  // Plates and free slots are made anew on each call; the add button is the one child that stays.
  // The new cells are added behind it, which is why it is moved to the end below.
  for (const Ref<Node>& child : licensesScrollViewContent->Children())
    if (child != addCapacityButton) child->Destroy();
  licenseScripts.clear();
  if (!GameInstance::playerStats) return;  // Before the player's record has been read.
  const PlayerStats& stats = *GameInstance::playerStats;
  const CarModificationBuilder* builder = ShownBuilder();
  const std::string shownPlate = builder ? builder->licenseString() : "";
  const Ref<GridLayout> grid = licensesScrollViewContent->Find<GridLayout>();
  for (int i = 0; i < static_cast<int>(stats.licenses.size()); ++i) {
    const std::string& plate = stats.licenses[i];
    const Template asset = LicenseBase::GetLicenseFromResources(plate);
    if (!asset) continue;
    // The grid sizes the cell; the plate inside keeps its country's shape.
    Node& cell = licensesScrollViewContent->AddChild("plate");
    cell.Add<UiRect>();
    const Ref<Node> copy = asset.Create(cell);
    const Ref<LicenseBase> widget = copy ? copy->Find<LicenseBase>() : Ref<LicenseBase>{};
    if (!widget) continue;
    if (grid) widget->FitInto(grid->cellSize);
    licenseScripts.push_back(widget);
    widget->SetLicensePlate(plate);
    // The builder is tested too, because without one shownPlate is empty and would match an empty
    // plate string.
    if (widget->borderImage) widget->borderImage->SetActive(builder && shownPlate == plate);
    AddButtonEventListener(static_cast<int>(licenseScripts.size()) - 1);
  }
  // A capacity of 5 with 3 plates gives 2 free slots; a full list gives none.
  for (int i = static_cast<int>(stats.licenses.size()); i < stats.licenseCapacity; ++i)
    emptyLicenseTemplate.Create(licensesScrollViewContent);
  addCapacityButton->MakeLastSibling();
}

void LicenseTab::AddButtonEventListener(int index) {
  const Ref<Button> button = licenseScripts[index]->selectionButtonComponent;
  if (!button) return;
  button->node.SetActive(true);
  // Listeners from the template or an earlier call are dropped, so that one touch selects once.
  button->onClick.Clear();
  button->onClick.Subscribe(this, [this, index] { SelectLicense(index); });
}

void LicenseTab::HideAllBordersFromSelected() {
  for (const Ref<LicenseBase>& plate : licenseScripts)
    if (plate && plate->borderImage) plate->borderImage->SetActive(false);
}

void LicenseTab::SelectLicense(int index) {
  const std::shared_ptr<CarSaveData> shown = ShownCar();
  CarModificationBuilder* builder = ShownBuilder();
  if (!shown || !builder) return;
  PlayerStats& stats = *GameInstance::playerStats;
  if (index < 0 || index >= static_cast<int>(stats.licenses.size())) return;
  const std::string plate = stats.licenses[index];
  // Touching the plate that the car already wears ends here, without a swap or a save.
  if (builder->licenseString() == plate) return;
  HideAllBordersFromSelected();
  if (index < static_cast<int>(licenseScripts.size()) && licenseScripts[index]->borderImage)
    licenseScripts[index]->borderImage->SetActive(true);
  // PutOn takes the shown car's old plate from its record, to give it to the car that loses this
  // one, so it runs before the builder and SaveCar deal with the new plate.
  PutOn(stats.purchasedCars, *shown, plate);
  builder->licenseString(plate);
  Garage::Instance->SaveCar();
}

void LicenseTab::ShowStore() {
  if (!OnlineManager::Instance || !OnlineManager::Instance->IsAuthenticated()) {
    NoteMessage::ShowMessage("", Translation::Get("backend not authenticated"));
    return;
  }
  licenseStorePopup->SetActive(true);
  if (tabManagerObject) tabManagerObject->SetActive(false);
  // Going back undoes the two steps above and rebuilds the grid from the player's record.
  BackManager::RegisterBack({this, [this] {
                               licenseStorePopup->SetActive(false);
                               if (tabManagerObject) tabManagerObject->SetActive(true);
                               UpdateUI();
                             }});
}

void LicenseTab::BuyCapacityButton() {
  buyPopup->SetActive(true);
  if (priceText) priceText->text = std::to_string(plates::LICENSE_CAPACITY_PRICE);
  PlaySound(&MainMenuAudioManager::ClickSFX);
  BackManager::RegisterBack({this, [this] { buyPopup->SetActive(false); }});
}

void LicenseTab::BuyCapacity() {
  // Closes buyPopup through the back action that BuyCapacityButton registered. This has to come
  // before the popup for missing funds registers an action of its own.
  if (TitleBar::Instance) {
    TitleBar::Instance->BackButton();
  } else {
    BackManager::Back();
  }
  if (!GameInstance::playerStats) return;
  // Nothing below runs unless the coins were spent, so a refusal leaves the capacity as it was.
  if (!Wallet::TrySpend(Currency::PremiumCoins, plates::LICENSE_CAPACITY_PRICE)) {
    insufficientFundsPopup->SetActive(true);
    PlaySound(&MainMenuAudioManager::ErrorSFX);
    BackManager::RegisterBack({this, [this] { insufficientFundsPopup->SetActive(false); }});
    return;
  }
  PlayerStats& stats = *GameInstance::playerStats;
  // Both counters go up by one for a bought slot; licenseCapacity is the one that the grid and the
  // shop compare with the number of plates.
  ++stats.licenseCapacity;
  ++stats.purchasedLicenseCapacity;
  GameInstance::SaveStats();
  if (TitleBar::Instance) TitleBar::Instance->UpdateCoins();
  PlaySound(&MainMenuAudioManager::BuySFX);
  // Adds the one new slot without rebuilding the grid, then puts the button behind it again.
  emptyLicenseTemplate.Create(licensesScrollViewContent);
  addCapacityButton->MakeLastSibling();
}

}  // namespace tavix
