/*
 * Prices the differences between the car being edited and its stored record, and either charges
 * for them or puts them back. Each item on the bill stands for one type of change: it asks for its
 * price, shows or hides itself and gives its amount to the total. Buying recounts, spends the
 * coins and only then stores the car; discarding writes the stored values back through the
 * builder. The edited car and the record come from the subject if one is set, otherwise from the
 * garage.
 */
#include "game/garage/purchase_bill.h"

#include <string>

#include "game/garage/garage.h"
#include "game/garage/garage_sounds.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/builder/color_text.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

// The front is `x` and the rear `y`, each paid for by itself: at 200 a side, one changed side
// costs 200 and both cost 400.
int Sides(const Vec2& a, const Vec2& b, int price) { return (a.x != b.x ? price : 0) + (a.y != b.y ? price : 0); }

}  // namespace

// Compares the edited record `e` with the stored `s`. The line says apart from its amount whether
// anything differs, so a change that costs nothing can still be listed.
BillLine PriceChange(ChangeType type, const CarSaveData& e, const CarSaveData& s, const ChangePrices& prices) {
  const int kind = static_cast<int>(type);
  // Checked before `kind` is used as an index into the prices.
  if (kind < 0 || kind >= ChangeTypeCount) return {};
  // The discount is taken on the single price, before it is counted per side.
  const int price = GameInstance::GetDiscountedPrice(static_cast<float>(prices[kind]));
  const auto pair = [price](const Vec2& a, const Vec2& b) { return BillLine{Sides(a, b, price), a != b}; };
  const auto one = [price](bool differs) { return BillLine{differs ? price : 0, differs}; };
  switch (type) {
    case ChangeType::RimColor: {
      // The rim colours are two fields rather than a pair, so the sides are added up here.
      const int value =
          (e.frontRimColor != s.frontRimColor ? price : 0) + (e.rearRimColor != s.rearRimColor ? price : 0);
      return {value, e.frontRimColor != s.frontRimColor || e.rearRimColor != s.rearRimColor};
    }
    case ChangeType::RimShape:
      return pair(e.rims, s.rims);
    case ChangeType::BrakeDisk:
      return pair(e.diskBrakes, s.diskBrakes);
    case ChangeType::WheelTexture:
      return pair(e.tires, s.tires);
    case ChangeType::Suspension:
      return pair(e.suspension, s.suspension);
    case ChangeType::RimSize:
      return pair(e.rimSize, s.rimSize);
    case ChangeType::TireHeight:
      return pair(e.profile, s.profile);
    case ChangeType::WheelWidth:
      return pair(e.wheelWidth, s.wheelWidth);
    case ChangeType::TrackWidth:
      return pair(e.trackWidth, s.trackWidth);
    case ChangeType::Camber:
      return pair(e.wheelCamber, s.wheelCamber);
    case ChangeType::CarColor:
      return one(e.bodyColor != s.bodyColor);
    case ChangeType::WindshieldColor:
      return one(e.glassColor != s.glassColor);
    case ChangeType::Underlight:
      return one(e.underlightColor != s.underlightColor);
    case ChangeType::WritingOnGlass: {
      // A text colour alone costs half the base price, truncated and never discounted.
      const int half = prices[kind] / 2;
      const bool front = e.FrontGlassText != s.FrontGlassText, rear = e.RearGlassText != s.RearGlassText;
      const bool frontColor = e.frontGlassTextColor != s.frontGlassTextColor;
      const bool rearColor = e.rearGlassTextColor != s.rearGlassTextColor;
      // With a base of 1001 discounted to 800, a new front text in a new colour costs 800 + 500 =
      // 1300.
      const int value = (front ? price : 0) + (rear ? price : 0) + (frontColor ? half : 0) + (rearColor ? half : 0);
      return {value, front || rear || frontColor || rearColor};
    }
    case ChangeType::SmokeColor:
      return one(e.smokeColor != s.smokeColor);
    case ChangeType::RainvowSmokeColor:
      return one(e.smokeRainbowColor != s.smokeRainbowColor);
    case ChangeType::MetallicColor:
      return one(e.metallic != s.metallic);
    case ChangeType::AntiHorRoll:
      return pair(e.antiHorRoll, s.antiHorRoll);
    case ChangeType::CarMass:
      return one(e.carMass != s.carMass);
    case ChangeType::SuspensionStiff:
      return pair(e.suspensionStiffness, s.suspensionStiffness);
    case ChangeType::SuspensionDamp:
      return pair(e.suspensionDamping, s.suspensionDamping);
    case ChangeType::Traction:
      return one(e.traction != s.traction);
    case ChangeType::SidewaySlip:
      return one(e.sidewaySlip != s.sidewaySlip);
    case ChangeType::Sticker:
      return one(e.sticker != s.sticker);
    case ChangeType::StickerSize:
      return one(e.stickerSize != s.stickerSize);
    case ChangeType::ChromeMatte:
      return one(e.chromeMatte != s.chromeMatte);
    case ChangeType::UnderLightPulse:
      return one(e.underlightPulse != s.underlightPulse);
    case ChangeType::UnderLightPolice:
      return one(e.underlightPolice != s.underlightPolice);
  }
  return {};
}

// Puts back, for each type, the same fields that PriceChange compares. A field left out here would
// keep its line on the bill after the change was removed.
void RestoreChange(ChangeType type, CarModificationBuilder& b, const CarSaveData& s) {
  // Pairs are stored as floats even where they hold a part's number or a whole size; the builder
  // gets those as integers. Suspension, track width and camber keep their fractions.
  const auto whole = [](float value) { return static_cast<int>(value); };
  switch (type) {
    case ChangeType::RimColor:
      b.frontRimColor(ReadColorText(s.frontRimColor));
      b.rearRimColor(ReadColorText(s.rearRimColor));
      break;
    case ChangeType::RimShape:
      b.selectedFrontRim(whole(s.rims.x));
      b.selectedRearRim(whole(s.rims.y));
      break;
    case ChangeType::BrakeDisk:
      b.selectedFrontBrakeDisk(whole(s.diskBrakes.x));
      b.selectedRearBrakeDisk(whole(s.diskBrakes.y));
      break;
    case ChangeType::WheelTexture:
      b.selectedFrontTire(whole(s.tires.x));
      b.selectedRearTire(whole(s.tires.y));
      break;
    case ChangeType::Suspension:
      b.frontSuspension(s.suspension.x);
      b.rearSuspension(s.suspension.y);
      break;
    case ChangeType::RimSize:
      b.frontRimSize(whole(s.rimSize.x));
      b.rearRimSize(whole(s.rimSize.y));
      break;
    case ChangeType::TireHeight:
      b.frontProfile(whole(s.profile.x));
      b.rearProfile(whole(s.profile.y));
      break;
    case ChangeType::WheelWidth:
      b.frontWheelWidth(whole(s.wheelWidth.x));
      b.rearWheelWidth(whole(s.wheelWidth.y));
      break;
    case ChangeType::TrackWidth:
      b.frontTrackWidth(s.trackWidth.x);
      b.rearTrackWidth(s.trackWidth.y);
      break;
    case ChangeType::Camber:
      b.frontWheelCamber(s.wheelCamber.x);
      b.rearWheelCamber(s.wheelCamber.y);
      break;
    case ChangeType::CarColor:
      b.bodyColor(ReadColorText(s.bodyColor));
      break;
    case ChangeType::WindshieldColor:
      b.glassColor(ReadColorText(s.glassColor));
      break;
    case ChangeType::Underlight:
      b.underlightColor(ReadColorText(s.underlightColor));
      break;
    case ChangeType::WritingOnGlass:
      // Both texts and both colours go back, since any one of the four puts this line on the bill.
      b.FrontGlassString(s.FrontGlassText);
      b.RearGlassString(s.RearGlassText);
      b.rearGlassColor(ReadColorText(s.rearGlassTextColor));
      b.frontGlassColor(ReadColorText(s.frontGlassTextColor));
      break;
    case ChangeType::SmokeColor:
      b.smokeColor(ReadColorText(s.smokeColor));
      break;
    case ChangeType::RainvowSmokeColor:
      b.smokeRainbowColor(s.smokeRainbowColor);
      break;
    case ChangeType::MetallicColor:
      b.metallic(s.metallic);
      break;
    case ChangeType::AntiHorRoll:
      b.frontAntiHorRoll(whole(s.antiHorRoll.x));
      b.rearAntiHorRoll(whole(s.antiHorRoll.y));
      break;
    case ChangeType::CarMass:
      b.carMass(s.carMass);
      break;
    case ChangeType::SuspensionStiff:
      b.frontSuspensionStiffness(whole(s.suspensionStiffness.x));
      b.rearSuspensionStiffness(whole(s.suspensionStiffness.y));
      break;
    case ChangeType::SuspensionDamp:
      b.frontSuspensionDamping(whole(s.suspensionDamping.x));
      b.rearSuspensionDamping(whole(s.suspensionDamping.y));
      break;
    case ChangeType::Traction:
      b.traction(s.traction);
      break;
    case ChangeType::SidewaySlip:
      b.sidewaySlip(s.sidewaySlip);
      break;
    case ChangeType::Sticker:
      b.sticker(s.sticker);
      break;
    case ChangeType::StickerSize:
      b.stickerSize(s.stickerSize);
      break;
    case ChangeType::ChromeMatte:
      b.chromeMatte(s.chromeMatte);
      break;
    case ChangeType::UnderLightPulse:
      b.underlightPulse(s.underlightPulse);
      break;
    case ChangeType::UnderLightPolice:
      b.underlightPolice(s.underlightPolice);
      break;
  }
}

void BillChangeItem::value(int amount) {
  value_ = amount;
  if (valueText) valueText->text = std::to_string(amount);
}

// Recounts this line, shows or hides its row and returns the amount for the bill's total.
int BillChangeItem::UpdateUI() {
  BillLine line;
  const CarModificationBuilder* edited = bill ? bill->EditedCar() : nullptr;
  const CarSaveData* stored = bill ? bill->StoredRecord() : nullptr;
  // With no edited car or no stored record there is nothing to compare, and the line keeps its
  // defaults.
  if (edited && edited->saveData() && stored)
    line = PriceChange(type, *edited->saveData(), *stored, bill->changePrices);
  value(line.value);
  // A change that costs nothing gets a row only if the bill shows free changes.
  node.SetActive(line.shown && (line.value != 0 || !bill || bill->ShowsFreeChanges()));
  return line.value;
}

void BillChangeItem::RemoveChange() {
  CarModificationBuilder* edited = bill ? bill->EditedCar() : nullptr;
  const CarSaveData* stored = bill ? bill->StoredRecord() : nullptr;
  if (edited && stored) RestoreChange(type, *edited, *stored);
  if (bill) {
    // The bill is recounted before the listeners are told, so they find the new total.
    bill->UpdateUI();
    bill->onRestored.Raise();
  }
}

// Null means that there is nothing to charge for; the items and BuyChanges both check for it.
CarModificationBuilder* PurchaseBill::EditedCar() const {
  if (subject) return subject->EditedCar();
  Garage* garage = Garage::Instance.Get();
  // Nothing is charged unless the stand holds the player's own car, built from its stored record.
  return garage && garage->EditsSelectedCar() ? garage->carModificationBuilder.Get() : nullptr;
}

CarSaveData* PurchaseBill::StoredRecord() const {
  if (subject) return subject->StoredRecord();
  Garage* garage = Garage::Instance.Get();
  // The same condition as in EditedCar, so the two sides compared belong to the same car.
  return garage && garage->EditsSelectedCar() ? garage->originalCarSaveData.get() : nullptr;
}

// Recounts all the items, sorts their rows and shows or hides the bill. It has to run after each
// edit, as totals and rows do not follow the car by themselves.
void PurchaseBill::UpdateUI() {
  int total = 0;
  bool shown = false;
  for (const Ref<BillChangeItem>& item : billChangeItems) {
    if (!item) continue;
    total += item->UpdateUI();
    if (item->node.IsActiveSelf()) {
      // Rows in use sit in the list's content; the others are parked under the bill itself, where
      // they take no room in the list.
      if (contentTransform) item->node.SetParent(contentTransform);
      shown = true;
    } else {
      item->node.SetParent(&node);
    }
  }
  totalValue = total;
  // Follows the visible rows, not the total, so a bill of free changes still counts as one.
  IsEnabled = shown;
  if (totalValueText) totalValueText->text = std::to_string(total);
  if (shown) {
    // While the outer button shows, the bill stays closed instead of opening again at each
    // recount.
    if (purchaseBillObject && !(outerButtonObject && outerButtonObject->IsActiveSelf()))
      purchaseBillObject->SetActive(true);
  } else {
    // With no changes left, neither the bill nor its button remains.
    if (outerButtonObject) outerButtonObject->SetActive(false);
    if (purchaseBillObject) purchaseBillObject->SetActive(false);
  }
}

void PurchaseBill::ShowInsufficientFunds() {
  if (!insufficientFundsPopup) return;
  insufficientFundsPopup->SetActive(true);
  // The popup is looked at again when the action runs, as it may be gone by then.
  BackManager::RegisterBack(Callback(this, [this] {
    if (insufficientFundsPopup) insufficientFundsPopup->SetActive(false);
  }));
}

bool PurchaseBill::BuyChanges() {
  // Recounts first, so that the amount spent fits the car as it is now.
  UpdateUI();
  // Leaves before any coins are spent when there is no car to store or no player to pay.
  if (!EditedCar() || !StoredRecord() || !GameInstance::playerStats) return false;
  // Payment comes before storing: a refused payment leaves the record and the edits as they were,
  // and the player is told.
  if (!Wallet::TrySpend(Currency::Coins, totalValue)) {
    ShowInsufficientFunds();
    return false;
  }
  if (subject) {
    // The subject stores its own payment; the garage's save and coin display are left alone.
    subject->StorePayment();
  } else {
    if (Garage::Instance) Garage::Instance->SaveCar();
    UpdateCoins();
  }
  // Counts again against the record just stored, so what has been paid for leaves the bill.
  UpdateUI();
  return true;
}

void PurchaseBill::BuyChangesButton() {
  // The test drive pays in silence.
  if (BuyChanges() && !subject) PlayBuySound();
}

void PurchaseBill::ShowDiscardPopup() {
  if (!discardChangesPopup) return;
  discardChangesPopup->SetActive(true);
  BackManager::RegisterBack(Callback(this, [this] {
    if (discardChangesPopup) discardChangesPopup->SetActive(false);
  }));
}

void PurchaseBill::DiscardPopupBuyButton() {
  // Closes this popup first. A failed purchase registers the popup for lack of coins, and a later
  // Back would close that one instead.
  BackManager::Back();
  // Without the purchase the player stays in the garage with the edits, and the delegate is not
  // called.
  if (!BuyChanges()) return;
  discardDelegate();
  onRestored.Raise();
}

void PurchaseBill::DiscardChanges() {
  BackManager::Back();
  // The stored values are back before the delegate goes on, so it finds the car without the edits.
  RemoveAllChanges();
  discardDelegate();
}

// Each item's own removal already recounts and tells the listeners, so with three items on this
// bill they hear of it four times and must bear repeated calls.
void PurchaseBill::RemoveAllChanges() {
  for (const Ref<BillChangeItem>& item : billChangeItems) {
    if (item) item->RemoveChange();
  }
  // Also brings the bill up to date when it has no items to remove.
  UpdateUI();
  onRestored.Raise();
}

}  // namespace tavix
