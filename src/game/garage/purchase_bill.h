// The bill of paid garage changes: each line compares one kind of change between the car's working copy and its
// stored record, so the bill is always a function of the two records, the base prices and the discount. Paying stores
// the working copy; discarding puts the stored values back on the car. The test drive prices with the same lines.
#pragma once

#include <array>
#include <vector>

#include "game/shell/callbacks.h"
#include "platform/node.h"

namespace tavix {

class CarModificationBuilder;
struct CarSaveData;
class Text;

enum class ChangeType {
  RimColor,
  RimShape,
  BrakeDisk,
  WheelTexture,
  Suspension,
  RimSize,
  TireHeight,
  WheelWidth,
  TrackWidth,
  Camber,
  CarColor,
  WindshieldColor,
  Underlight,
  WritingOnGlass,
  SmokeColor,
  RainvowSmokeColor,
  MetallicColor,
  AntiHorRoll,
  CarMass,
  SuspensionStiff,
  SuspensionDamp,
  Traction,
  SidewaySlip,
  Sticker,
  StickerSize,
  ChromeMatte,
  UnderLightPulse,
  UnderLightPolice,
};
inline constexpr int ChangeTypeCount = 28;

/// Base prices by kind, before the discount.
using ChangePrices = std::array<int, ChangeTypeCount>;

/// Every kind free but a sticker (5000) and its size (50).
constexpr ChangePrices DefaultChangePrices() {
  ChangePrices prices{};
  prices[static_cast<int>(ChangeType::Sticker)] = 5000;
  prices[static_cast<int>(ChangeType::StickerSize)] = 50;
  return prices;
}

struct BillLine {
  int value = 0;  ///< Coins, after the discount.
  bool shown = false;
};

/// One line of the bill. A kind outside the table reads 0 and never shows.
BillLine PriceChange(ChangeType type, const CarSaveData& edited, const CarSaveData& stored, const ChangePrices& prices);
/// Puts the line's stored values back on the car through its builder's properties.
void RestoreChange(ChangeType type, CarModificationBuilder& builder, const CarSaveData& stored);

class PurchaseBill;

/// What a bill prices other than the garage's stand: the car being edited, the record it is compared with, and where a
/// payment goes.
class BillSubject {
 public:
  virtual ~BillSubject() = default;
  /// Both absent when nothing may be charged.
  virtual CarModificationBuilder* EditedCar() = 0;
  virtual CarSaveData* StoredRecord() = 0;
  /// After the coins are taken.
  virtual void StorePayment() = 0;
  /// Whether a change that costs nothing still shows its line.
  virtual bool ShowsFreeChanges() const { return true; }
};

class BillChangeItem : public Component {
 public:
  ChangeType type = ChangeType::RimColor;
  Ref<PurchaseBill> bill;
  Ref<Text> valueText;

  int value() const { return value_; }
  void value(int amount);
  /// Prices the line again, shows or hides it, and gives its amount.
  int UpdateUI();
  /// The line's remove button.
  void RemoveChange();

 private:
  int value_ = 0;
};

class PurchaseBill : public Component {
 public:
  /// Until the scene gives the real prices, only a sticker and its size cost anything.
  ChangePrices changePrices = DefaultChangePrices();
  std::vector<Ref<BillChangeItem>> billChangeItems;
  Ref<Text> totalValueText;
  Ref<Node> outerButtonObject, purchaseBillObject, insufficientFundsPopup, discardChangesPopup, contentTransform;
  /// What a caller that asked to discard goes on with.
  Callback discardDelegate;
  /// The garage's refresh of its open tabs, after values were put back.
  Event<> onRestored;

  int totalValue = 0;
  bool IsEnabled = false;
  /// The test drive's panel; the garage's stand when absent.
  BillSubject* subject = nullptr;

  CarModificationBuilder* EditedCar() const;
  CarSaveData* StoredRecord() const;
  bool ShowsFreeChanges() const { return !subject || subject->ShowsFreeChanges(); }

  void UpdateUI();
  /// Pays the total from the coins and stores the car; false, changing nothing, when the coins fall short or the
  /// stand holds no owned car of the player's own.
  bool BuyChanges();
  void BuyChangesButton();
  void ShowDiscardPopup();
  void DiscardPopupBuyButton();
  /// The discard pop-up's choice: closes the pop-up, puts the stored values back and goes on with the caller.
  void DiscardChanges();
  /// The bill's own discard: puts the stored values back.
  void RemoveAllChanges();

 private:
  void ShowInsufficientFunds();
};

}  // namespace tavix
