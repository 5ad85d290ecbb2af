#include "game/garage/garage_panel.h"

#include <fmt/format.h>

#include "game/garage/catalogue.h"
#include "game/garage/garage.h"
#include "game/garage/garage_sounds.h"
#include "game/garage/orbit_camera.h"
#include "game/garage/purchase_bill.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/note_message.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/texture.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace tavix {
namespace {

std::string InLanguage(const char* english, const char* arabic) { return IsArabic() ? arabic : english; }

/// "Nissan_350z" as "Nissan 350z".
std::string Shown(std::string name) {
  for (char& letter : name) {
    if (letter == '_') letter = ' ';
  }
  return name;
}

SpritePtr StorePicture(const std::string& name) {
  if (const TexturePtr texture = Resources::Load<Texture>("CarScreenshots/" + name)) return MakeSprite(texture, name);
  return IconSprite("directions_car");
}

void SetText(const Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

void ShowTuning(const std::vector<Ref<TuningSlider>>& sliders, const CarModificationBuilder& builder) {
  for (const Ref<TuningSlider>& control : sliders) {
    if (!control || !control->slider) continue;
    const Vec2 range = TuningRange(builder, control->tuning);
    control->slider->SetRange(range.x, range.y);
    const float value = ReadTuning(builder, control->tuning, control->axle);
    control->slider->SetValue(value);
    SetText(control->valueText, fmt::format("{:g}", std::round(value * 100) / 100));
  }
}

void GaragePanel::OnWake() {
  Instance = this;
  for (int tab = 0; tab < TabCount; ++tab) {
    if (tabButtons[tab]) tabButtons[tab]->onClick.Subscribe(this, [this, tab] { ChangeTab(tab); });
  }
  const auto bind = [this](const Ref<Button>& button, void (GaragePanel::*action)()) {
    if (button) button->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  };
  bind(myCarsButton, &GaragePanel::ShowMyCars);
  bind(storeButton, &GaragePanel::ShowStore);
  bind(buyButton, &GaragePanel::BuyCar);
  bind(sellButton, &GaragePanel::AskToSell);
  bind(addSlotButton, &GaragePanel::OfferCapacity);
  for (const Ref<Button>& button : testDriveButtons) bind(button, &GaragePanel::TestDriveButton);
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
  for (std::size_t ink = 0; ink < inkButtons.size() && ink < inks.size(); ++ink) {
    if (inkButtons[ink]) inkButtons[ink]->onClick.Subscribe(this, [this, ink] { selectedInk = inks[ink]; });
  }
  bind(writeButton, &GaragePanel::WriteOnGlass);
  for (const Ref<TextField>& field : {frontGlassField, rearGlassField}) {
    if (!field) continue;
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
  if (bill) bill->onRestored.Subscribe(this, [this] { Refresh(); });
  // A loaded profile replaces the record: what the bill compared belongs to nobody now.
  if (OnlineManager::Instance) {
    OnlineManager::Instance->onPlayerProfileLoaded.Subscribe(this, [this] {
      if (bill) bill->UpdateUI();
      if (node.IsActive()) BuildOwnedTiles();
    });
  }
}

void GaragePanel::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void GaragePanel::OnEnable() {
  currentTab = -1;
  ChangeTab(Cars);
}

void GaragePanel::OnDisable() {
  Burnout(false);
  ClosePopups();
  Frame(Cars);
  // A catalogue car on the stand makes way for the player's own.
  if (isInStore && garage) {
    isInStore = false;
    garage->ShowSelectedCar();
  }
}

void GaragePanel::ChangeTab(int tab) {
  if (tab < 0 || tab >= TabCount || tab == currentTab) return;
  // The wardrobe stands where the car does: closing it puts the player's own car back on the stand first.
  if (currentTab == Drivers) Show(tabs[Drivers], false);
  // Only the player's own car, on the stand from its own record, is tuned or painted.
  if (tab != Cars && !(garage && garage->EditsSelectedCar())) return;
  // Unpaid changes stay with tuning and paint; the cars, the plates and the decals ask to pay or discard them first,
  // as a plate or a decal put on the car is saved with the whole record.
  if ((tab == Cars || tab == Licenses || tab == Decals || tab == Drivers) && bill && bill->IsEnabled) {
    bill->discardDelegate = Callback(this, [this, tab] { ChangeTab(tab); });
    bill->ShowDiscardPopup();
    return;
  }
  currentTab = tab;
  Burnout(tab == Colour && paintTarget == PaintTarget::Smoke);
  for (int other = 0; other < TabCount; ++other) {
    Show(tabs[other], other == tab);
    if (tabButtons[other]) tabButtons[other]->interactable = other != tab;
  }
  Frame(tab);
  if (tab == Cars) {
    ShowMyCars();
  } else {
    Refresh();
  }
}

void GaragePanel::Frame(int tab) {
  ZentraOrbitCamera* orbit = garage && garage->cam ? garage->cam->node.Find<ZentraOrbitCamera>().Get() : nullptr;
  if (!orbit) return;
  const CarModificationBuilder* builder = garage->carModificationBuilder.Get();
  const bool wheels =
      tab == Adjust || (tab == Colour && (paintTarget == PaintTarget::Rims || paintTarget == PaintTarget::Underlight));
  if (wheels && builder && builder->frontLeftWheelSpawnPoint) {
    orbit->FocusWheel(*builder->frontLeftWheelSpawnPoint, builder->node.Position());
  } else {
    orbit->Default();
  }
}

void GaragePanel::TestDriveButton() {
  if (!garage || !garage->originalCarSaveData || garage->IsSelectingCar) return;
  if (bill && bill->IsEnabled) {
    bill->discardDelegate = Callback(this, [this] { GoToTestDriveScene(); });
    bill->ShowDiscardPopup();
    return;
  }
  GoToTestDriveScene();
}

void GaragePanel::GoToTestDriveScene() {
  if (!garage || !garage->originalCarSaveData) return;
  // A store car is driven from its stock record and stays the store's; the player's own car is driven as stored.
  const auto selected = GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
  // Before a store car is picked, the stand still holds the player's own.
  const bool store = isInStore && !garage->EditsSelectedCar();
  if (!store && !selected) return;
  if (GameInstance::Instance) {
    GameInstance::Instance->isInStore = store;
    GameInstance::Instance->gameType = GameType::OPEN_WORLD;
    GameInstance::Instance->Offline = true;
  }
  GameInstance::carSaveData = store ? std::make_shared<CarSaveData>(*garage->originalCarSaveData) : selected;
  // Leaving the menu would put the player's own car back on the stand, and make it the car that is driven.
  isInStore = false;
  OnlineManager::LogEvent("Entered_TestDrive");
  LoadingOverlay::LoadScene("TestDrive");
}

void GaragePanel::ShowMyCars() {
  isInStore = false;
  Show(myCarsTab, true);
  Show(storeTab, false);
  if (myCarsButton) myCarsButton->interactable = false;
  if (storeButton) storeButton->interactable = true;
  BuildOwnedTiles();
  if (!garage) return;
  const auto selected = GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
  if (!garage->EditsSelectedCar() || garage->originalCarSaveData != selected) {
    garage->IsSelectingCar = true;
    garage->ShowSelectedCar(Callback(this, &GaragePanel::AfterSelection));
  } else {
    AfterSelection();
  }
}

void GaragePanel::ShowStore() {
  if (garage && garage->IsSelectingCar) return;
  isInStore = true;
  Show(myCarsTab, false);
  Show(storeTab, true);
  Show(categoryList, true);
  Show(storeList, false);
  if (myCarsButton) myCarsButton->interactable = true;
  if (storeButton) storeButton->interactable = false;
  Show(buyButton ? Ref<Node>(&buyButton->node) : Ref<Node>(), false);
  SetText(priceText, {});
  SetText(stockText, {});
}

void GaragePanel::BuildOwnedTiles() {
  if (!ownedList || !GameInstance::playerStats) return;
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
    const bool filled = index < cars;
    if (tile->button) {
      tile->button->interactable = filled;
      if (filled) tile->button->onClick.Subscribe(this, [this, index] { SelectOwnedCar(index); });
    }
    if (tile->picture) {
      tile->picture->sprite = filled ? StorePicture(stats.purchasedCars[index]->name) : IconSprite("add");
    }
    SetText(tile->caption, filled ? Shown(stats.purchasedCars[index]->name) : std::string());
    Show(tile->border, filled && index == stats.selectedCarIndex);
  }
  SetText(slotsText, fmt::format("{} / {}", cars, stats.garageCapacity));
  if (sellButton) Show(Ref<Node>(&sellButton->node), cars > 1);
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
    tile->index = position;
    if (tile->button) tile->button->onClick.Subscribe(this, [this, position] { SelectStoreCar(position); });
    if (tile->picture) tile->picture->sprite = StorePicture(cars[position].name);
    SetText(tile->caption, cars[position].price > 0 ? std::to_string(CarTrade::PriceOf(cars[position])) : "0");
    Show(tile->border, false);
  }
}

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
  stats.selectedCarIndex = index;
  GameInstance::SaveStats();
  garage->IsSelectingCar = true;
  garage->ShowSelectedCar(Callback(this, &GaragePanel::AfterSelection));
}

void GaragePanel::SelectCategory(int category) {
  if (category < 0 || category >= Catalogue::CategoryCount) return;
  selectedCategory = category;
  Show(categoryList, false);
  Show(storeList, true);
  BuildStoreTiles();
  SelectStoreCar(0);
}

void GaragePanel::SelectStoreCar(int position) {
  if (!garage || garage->IsSelectingCar) return;
  const auto& cars = Catalogue::Category(selectedCategory);
  if (position < 0 || position >= static_cast<int>(cars.size())) return;
  garage->IsSelectingCar = true;
  SetText(stockText, {});
  if (garage->shownCarName == cars[position].name && !garage->EditsSelectedCar()) return AfterSelection();
  garage->originalCarSaveData = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(cars[position].name));
  garage->CreateNewCar(selectedCategory, position, Callback(this, &GaragePanel::AfterSelection));
}

void GaragePanel::AfterSelection() {
  if (!garage) return;
  garage->IsSelectingCar = false;
  if (isInStore) {
    const CatalogueCar* shown = Catalogue::Find(garage->shownCarName);
    MarkTiles(storeList, shown ? shown->position : -1);
    ShowPrice();
  } else if (GameInstance::playerStats) {
    MarkTiles(ownedList, GameInstance::playerStats->selectedCarIndex);
    const auto selected = GameInstance::playerStats->GetSelectedCar();
    SetText(carName, selected ? Shown(selected->name) : std::string());
  }
  if (bill) bill->UpdateUI();
  Refresh();
}

void GaragePanel::ShowPrice() {
  const CatalogueCar* shown = garage ? Catalogue::Find(garage->shownCarName) : nullptr;
  if (!shown) return;
  const int price = CarTrade::PriceOf(*shown);
  SetText(carName, Shown(shown->name));
  SetText(priceText, price > 0 ? std::to_string(price) : std::string());
  if (buyButton) {
    Show(Ref<Node>(&buyButton->node), true);
    buyButton->interactable = true;
    SetText(buyButton->label, price > 0 ? Translation::Get("buy") : Translation::Get("get"));
  }
  if (shown->category == Catalogue::LimitedCategory && OnlineManager::Instance) {
    const std::string name = shown->name;
    OnlineManager::Instance->CheckPremiumCarAvailability(
        name, IntCallback(this, [this, name](int left) {
          if (!garage || garage->shownCarName != name) return;
          if (left <= 0) {
            SetText(stockText, Translation::Get("out of stock"));
            if (stockText) stockText->color = Color::Hex(0xE04040);
          } else {
            SetText(stockText,
                    IsArabic() ? fmt::format("{} :الكمية المتاحة", left) : fmt::format("Available Quantity: {}", left));
            if (stockText) stockText->color = Colors::White;
          }
        }));
  }
}

void GaragePanel::BuyCar() {
  // The car on the stand is the one bought: not before it is built.
  if (!garage || garage->IsSelectingCar || !isInStore || !trade) return;
  trade->BuyCar(garage->shownCarName, CarTrade::ResultCallback(this, &GaragePanel::Answer));
}

void GaragePanel::OfferCapacity() {
  SetText(capacityText, InLanguage("PURCHASE FOR {}?", "شراء مقابل {}؟"));
  if (capacityText) capacityText->text = fmt::format(fmt::runtime(capacityText->text), CarTrade::NextSlotPrice());
  ShowPopup(capacityPopup);
}

void GaragePanel::BuyCapacity() {
  ClosePopups();
  if (!trade) return;
  Answer(trade->BuyCapacity());
  BuildOwnedTiles();
}

void GaragePanel::AskToSell() {
  if (!GameInstance::playerStats) return;
  const auto selected = GameInstance::playerStats->GetSelectedCar();
  if (!selected) return;
  if (GameInstance::playerStats->purchasedCars.size() < 2) {
    NoteMessage::ShowMessage({}, Translation::Get("sell last car"));
    return;
  }
  const CatalogueCar& car = Catalogue::FindOrFirst(selected->name);
  SetText(sellText, fmt::format("{} {}", InLanguage("SELL FOR", "بيع مقابل"), CarTrade::RefundOf(car)));
  ShowPopup(sellPopup);
}

void GaragePanel::SellCar() {
  ClosePopups();
  if (trade) trade->SellSelectedCar(CarTrade::ResultCallback(this, &GaragePanel::Answer));
}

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
      break;
    case Result::Sold:
      PlaySellSound();
      UpdateCoins();
      ShowMyCars();
      break;
    case Result::InsufficientFunds:
      ShowPopup(insufficientFundsPopup), PlayErrorSound();
      break;
    case Result::GarageFull:
      OfferCapacity();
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
    default:
      break;
  }
}

void GaragePanel::ShowPopup(const Ref<Node>& popup) {
  if (!popup) return;
  popup->SetActive(true);
  BackManager::RegisterBack(Callback(this, [popup] {
    if (popup) popup->SetActive(false);
  }));
}

void GaragePanel::ClosePopups() {
  for (const Ref<Node>& popup : {insufficientFundsPopup, capacityPopup, sellPopup}) Show(popup, false);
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

void GaragePanel::Refresh() {
  if (!garage || !garage->carModificationBuilder) return;
  const CarModificationBuilder& builder = *garage->carModificationBuilder;
  // Setting the sliders from the car changes nothing and bills nothing.
  refreshing_ = true;
  ShowTuning(sliders, builder);
  refreshing_ = false;
  RefreshPaint();
}

void GaragePanel::OnSlider(TuningSlider& control, float value) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  const bool free = IsHandling(control.tuning);
  WriteTuning(builder, control.tuning, control.axle, value, free ? garage->originalCarSaveData.get() : nullptr);
  if (free) GameInstance::SaveStats();
  SetText(control.valueText,
          fmt::format("{:g}", std::round(ReadTuning(builder, control.tuning, control.axle) * 100) / 100));
  if (bill) bill->UpdateUI();
}

namespace {

/// The underlight's alpha is its switch: this when on, 0 when off.
constexpr float UnderlightOn = 0.66f;

}  // namespace

void GaragePanel::ChoosePaint(PaintTarget target) {
  paintTarget = target;
  // A stored underlight alpha that is neither off nor on is put on when its part is chosen; the bill shows it.
  if (target == PaintTarget::Underlight && garage && garage->EditsSelectedCar()) {
    CarModificationBuilder& builder = *garage->carModificationBuilder;
    const Color light = builder.underlightColor();
    if (light.a > 0 && Color32(light).a != Color32(light.WithAlpha(UnderlightOn)).a) {
      builder.underlightColor(light.WithAlpha(UnderlightOn));
      if (bill) bill->UpdateUI();
    }
  }
  RefreshPaint();
  Burnout(currentTab == Colour && target == PaintTarget::Smoke);
  Frame(currentTab);
}

void GaragePanel::RefreshPaint() {
  if (!garage || !garage->carModificationBuilder) return;
  const CarModificationBuilder& builder = *garage->carModificationBuilder;
  const int chosen = static_cast<int>(paintTarget);
  for (int target = 0; target < PaintTargetCount; ++target) {
    Show(paintChosen[target], target == chosen);
    Show(paintOptions[target], target == chosen);
    if (paintButtons[target]) paintButtons[target]->interactable = target != chosen;
  }
  // Putting the controls in step with the car changes nothing and bills nothing.
  refreshing_ = true;
  if (picker) {
    switch (paintTarget) {
      case PaintTarget::Body:
        picker->SetValue(builder.bodyColor().WithAlpha(1));
        break;
      case PaintTarget::Rims:
        picker->SetValue(builder.frontRimColor().WithAlpha(1));
        break;
      case PaintTarget::Glass:
        picker->SetValue(builder.glassColor().WithAlpha(1));
        break;
      case PaintTarget::Smoke:
        picker->SetValue(builder.smokeColor().WithAlpha(1));
        break;
      case PaintTarget::Underlight:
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
  if (rainbowToggle) rainbowToggle->SetOn(builder.smokeRainbowColor());
  if (underlightToggle) underlightToggle->SetOn(builder.underlightColor().a > 0);
  if (pulseToggle) pulseToggle->SetOn(builder.underlightPulse());
  if (policeToggle) policeToggle->SetOn(builder.underlightPolice());
  refreshing_ = false;
}

void GaragePanel::OnColour(Color color) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  switch (paintTarget) {
    case PaintTarget::Body:
      builder.bodyColor(color.WithAlpha(1));
      break;
    case PaintTarget::Rims:
      builder.frontRimColor(color.WithAlpha(1));
      builder.rearRimColor(color.WithAlpha(1));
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
  RefreshPaint();
}

void GaragePanel::OnMetallic(float value) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  garage->carModificationBuilder->metallic(value);
  if (bill) bill->UpdateUI();
}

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
  if (!on && picker) builder.smokeColor(picker->Value().WithAlpha(1));
  if (bill) bill->UpdateUI();
}

void GaragePanel::OnUnderlight(bool on) {
  if (refreshing_ || !garage || !garage->EditsSelectedCar()) return;
  CarModificationBuilder& builder = *garage->carModificationBuilder;
  builder.underlightColor(builder.underlightColor().WithAlpha(on ? UnderlightOn : 0));
  if (bill) bill->UpdateUI();
  RefreshPaint();
}

void GaragePanel::OnPulse(bool on) { OnFlash(true, on); }

void GaragePanel::OnPolice(bool on) { OnFlash(false, on); }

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

void GaragePanel::Burnout(bool on) {
  if (on == bool(burnoutCar_)) return;
  if (on) {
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
  if (car.engineRunning || car.engineStarting) car.KillOrStartEngine();
  if (car.chassis) {
    car.chassis->SetLocalPosition(Vec3(0));
    car.chassis->SetLocalRotation(Quat(1, 0, 0, 0));
  }
  car.mainMenuBurnout = false;
  burningOut_ = false;
  burnoutCar_ = nullptr;
}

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
