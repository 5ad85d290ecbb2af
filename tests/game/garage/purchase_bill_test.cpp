/*
 * Checks how PurchaseBill compares the car on show with its stored record, prices the differences,
 * and then either charges for them or discards them. The fixture gives the player an empty record,
 * a garage and a bill with one line for each kind of change. A test owns a car, shows it, edits it
 * through the builder and calls UpdateUI(), which has to run after the edits because it works out
 * the total and whether there is anything to pay. Payment is checked in the wallet and in the
 * record read back from storage.
 */
#include "game/garage/purchase_bill.h"

#include "../vehicle/car_fixture.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage.h"
#include "game/garage/tuning.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"

namespace tavix {
namespace {

constexpr const char* Nissan = "Nissan_350z";

class Bill : public CarTest {
 protected:
  Bill() {
    GameInstance::playerStats = PlayerStats::FromJson("{}");
    garage = Node::Create("Garage").Add<Garage>();
    bill = Node::Create("Bill").Add<PurchaseBill>();
    for (int kind = 0; kind < ChangeTypeCount; ++kind) {
      // Each kind has a price of its own, so a total tells which kinds were charged: paint at 110
      // is kind 10.
      bill->changePrices[kind] = 100 + kind;
      BillChangeItem& item = bill->node.AddChild("line").Add<BillChangeItem>();
      item.type = static_cast<ChangeType>(kind);
      item.bill = bill;
      bill->billChangeItems.push_back(item);
    }
    // The garage looks at the player's record a frame after it starts.
    RunFrames(2);
  }
  // The record is global and must not reach the next test.
  ~Bill() override { GameInstance::playerStats = nullptr; }

  // Adds a car without paying and selects it, so the last car owned is the one Show() puts on the
  // stand.
  void Own(const std::string& name) {
    auto car = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(name));
    car->name = name;
    GameInstance::playerStats->purchasedCars.push_back(car);
    GameInstance::playerStats->selectedCarIndex = static_cast<int>(GameInstance::playerStats->purchasedCars.size()) - 1;
  }
  // The car is built over several frames and the callback tells when it is there. UpdateUI() comes
  // last, so that the bill compares the finished car.
  void Show() {
    bool ready = false;
    garage->ShowSelectedCar({owner, [&] { ready = true; }});
    ASSERT_TRUE(RunUntil([&] { return ready; }, 3));
    RunFrames(2);
    bill->UpdateUI();
  }
  CarModificationBuilder& Builder() { return *garage->carModificationBuilder; }

  Ref<Garage> garage;
  Ref<PurchaseBill> bill;
};

TEST_F(Bill, ANewBillChargesOnlyForAStickerAndItsSizeUntilGivenItsPrices) {
  // A separate bill, because the fixture has already overwritten the prices of its own.
  const ChangePrices prices = Node::Create("Fresh bill").Add<PurchaseBill>().changePrices;
  for (int kind = 0; kind < ChangeTypeCount; ++kind) {
    const int expected = kind == static_cast<int>(ChangeType::Sticker)       ? 5000
                         : kind == static_cast<int>(ChangeType::StickerSize) ? 50
                                                                             : 0;
    EXPECT_EQ(prices[kind], expected) << "kind " << kind;
  }
}

TEST_F(Bill, PricesEachChangeAndPayingStoresItForTheNextStart) {
  Own(Nissan);
  Show();
  ASSERT_TRUE(garage->carModificationBuilder);
  EXPECT_FALSE(bill->IsEnabled);
  EXPECT_EQ(bill->totalValue, 0);

  Builder().bodyColor(Color::Hex(0xC01020));
  Builder().rearRimColor(Color::Hex(0x00FF00));
  Builder().frontRimSize(Builder().frontRimSize() + 1);
  Builder().rearRimSize(Builder().rearRimSize() + 1);
  Builder().rearGlassColor(Color::Hex(0x123456));
  bill->UpdateUI();
  // Paint 110, one rim colour 100, both rim sizes 2 x 105, a glass text colour alone half of 113.
  EXPECT_EQ(bill->totalValue, 110 + 100 + 210 + 56);
  EXPECT_TRUE(bill->IsEnabled);

  // One coin short of the total: the whole payment is refused, and the record keeps its old paint
  // instead of taking the changes the money would cover.
  Wallet::Add(Currency::Coins, bill->totalValue - 1);
  EXPECT_FALSE(bill->BuyChanges());
  EXPECT_EQ(GameInstance::playerStats->GetSelectedCar()->bodyColor, CarSaveData::GetDefaultCar(Nissan).bodyColor);
  Wallet::Add(Currency::Coins, 1);
  EXPECT_TRUE(bill->BuyChanges());
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 0);
  EXPECT_FALSE(bill->IsEnabled);
  const auto stored = PlayerStats::GetStats();
  ASSERT_EQ(stored->purchasedCars.size(), 1u);
  // Colours are stored as six hex digits without a prefix.
  EXPECT_EQ(stored->purchasedCars[0]->bodyColor, "C01020");
  EXPECT_EQ(stored->purchasedCars[0]->rearRimColor, "00FF00");
}

/// Bills the garage's car as the test drive does: a change that costs nothing shows no line.
class OnlyPricedChanges : public BillSubject {
 public:
  explicit OnlyPricedChanges(Garage& garage) : garage_(garage) {}
  CarModificationBuilder* EditedCar() override { return garage_.carModificationBuilder.Get(); }
  CarSaveData* StoredRecord() override { return garage_.originalCarSaveData.get(); }
  // Payment through this subject writes nothing to the player's record.
  void StorePayment() override {}
  bool ShowsFreeChanges() const override { return false; }

 private:
  // Not owned: the garage has to outlive this object.
  Garage& garage_;
};

TEST_F(Bill, AFreeChangeShowsItsLineInTheGarageButNotWhereOnlyPricedChangesAreBilled) {
  Own(Nissan);
  Show();
  // With a price of 0 the size change is still a change, so its line shows while the total stays
  // 0.
  bill->changePrices[static_cast<int>(ChangeType::RimSize)] = 0;
  Builder().frontRimSize(Builder().frontRimSize() + 1);
  bill->UpdateUI();
  const BillChangeItem& rimSize = *bill->billChangeItems[static_cast<std::size_t>(ChangeType::RimSize)];
  EXPECT_TRUE(rimSize.node.IsActiveSelf());
  EXPECT_EQ(bill->totalValue, 0);

  OnlyPricedChanges testDrive(*garage);
  bill->subject = &testDrive;
  bill->UpdateUI();
  EXPECT_FALSE(rimSize.node.IsActiveSelf());
  // The rim size still differs from the record, but where free changes are hidden it does not make
  // a bill.
  EXPECT_FALSE(bill->IsEnabled);
  Builder().bodyColor(Color::Hex(0xC01020));
  bill->UpdateUI();
  EXPECT_TRUE(bill->billChangeItems[static_cast<std::size_t>(ChangeType::CarColor)]->node.IsActiveSelf());
  EXPECT_EQ(bill->totalValue, 110);
  // The bill outlives the local testDrive and holds a plain pointer to it, so the pointer is
  // cleared before the test ends.
  bill->subject = nullptr;
}

TEST_F(Bill, DiscardingPutsTheStoredLookBack) {
  Own(Nissan);
  Show();
  // A copy, not a reference: the edits below would otherwise change the look that the test
  // compares with.
  const CarSaveData before = *Builder().saveData();
  Builder().bodyColor(Color::Hex(0x2040FF));
  Builder().traction(0.85f);
  Builder().selectedFrontRim(3);
  Builder().underlightColor(Color::Hex(0xFF00FF));
  bill->UpdateUI();
  ASSERT_TRUE(bill->IsEnabled);
  int continued = 0;
  // Runs once the changes are gone, so that whatever the popup held up can go on; it must run
  // exactly once.
  bill->discardDelegate = {owner, [&] { ++continued; }};
  bill->ShowDiscardPopup();
  bill->DiscardChanges();
  RunFrames();
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(bill->IsEnabled);
  // Comparing the whole record as JSON catches any field that discarding leaves changed, not just
  // the four edited here.
  EXPECT_EQ(Builder().saveData()->ToJson(), before.ToJson());
}

TEST_F(Bill, ChargesNothingForACarThatIsNotTheSelectedOwnedOne) {
  // A catalogue car in the store.
  Own(Nissan);
  // Puts a car on the stand directly, while the selected car in the player's record is still the
  // Nissan.
  garage->originalCarSaveData = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar("GMC_Sierra_13"));
  garage->shownCarName = "GMC_Sierra_13";
  bool ready = false;
  garage->CreateCar({owner, [&] { ready = true; }});
  ASSERT_TRUE(RunUntil([&] { return ready; }, 3));
  Builder().bodyColor(Color::Hex(0x102030));
  bill->UpdateUI();
  EXPECT_FALSE(bill->IsEnabled);
  // More than the paint costs, so the refusal cannot be for lack of money.
  Wallet::Add(Currency::Coins, 1000);
  EXPECT_FALSE(bill->BuyChanges());
  EXPECT_EQ(GameInstance::playerStats->GetSelectedCar()->name, Nissan);
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 1000);
}

TEST_F(Bill, NoCarOrAMissingTemplateStillCallsBack) {
  int ready = 0;
  // The player owns no car here. Both calls must still answer, or a caller waiting for the car
  // would wait for ever.
  garage->ShowSelectedCar({owner, [&] { ++ready; }});
  garage->originalCarSaveData = std::make_shared<CarSaveData>();
  garage->shownCarName = "Tricycle";
  garage->CreateCar({owner, [&] { ++ready; }});
  EXPECT_TRUE(RunUntil([&] { return ready == 2; }, 3));
  bill->UpdateUI();
  EXPECT_FALSE(bill->IsEnabled);
  EXPECT_FALSE(bill->BuyChanges());
}

TEST_F(Bill, OfTwoPreviewsTheLaterWins) {
  Own("GMC_Sierra_13");
  Own(Nissan);
  std::vector<int> ready;
  GameInstance::playerStats->selectedCarIndex = 0;
  garage->ShowSelectedCar({owner, [&] { ready.push_back(0); }});
  GameInstance::playerStats->selectedCarIndex = 1;
  // Asked for before the first car is ready. The first request's callback is dropped, so its
  // caller is not told that a car is ready which is not the one on the stand.
  garage->ShowSelectedCar({owner, [&] { ready.push_back(1); }});
  ASSERT_TRUE(RunUntil([&] { return !ready.empty(); }, 3));
  // Leaves time for a late callback from the first request, which would add a 0 to the list.
  RunSeconds(1);
  EXPECT_EQ(ready, std::vector<int>{1});
  EXPECT_EQ(garage->car->name, Nissan);
}

TEST_F(Bill, APresetSurvivesALaterPaymentAndIsBilledWhenLoaded) {
  Own(Nissan);
  Show();
  CarModificationBuilder& builder = Builder();
  CarSaveData& stored = *GameInstance::playerStats->GetSelectedCar();
  // Handling by slider is free and stored at once.
  WriteTuning(builder, Tuning::Traction, Axle::Both, 0.85f, &stored);
  WriteTuning(builder, Tuning::Mass, Axle::Both, 1800, &stored);
  bill->UpdateUI();
  EXPECT_FALSE(bill->IsEnabled);
  EXPECT_EQ(stored.traction, 0.85f);

  builder.waznyehPresets.push_back(TakePreset(builder, "Drift"));
  // Saves the preset on its own, before any payment. The payment for the paint below writes the
  // record again and must keep the preset in it.
  garage->SaveWaznyatPresetsOnly();
  builder.bodyColor(Color::Hex(0x00AA00));
  bill->UpdateUI();
  Wallet::Add(Currency::Coins, 100000);
  ASSERT_TRUE(bill->BuyChanges());
  const auto reread = PlayerStats::GetStats();
  ASSERT_EQ(reread->purchasedCars[0]->waznyehPresets.size(), 1u);
  EXPECT_EQ(reread->purchasedCars[0]->waznyehPresets[0].Name, "Drift");
  EXPECT_EQ(reread->purchasedCars[0]->bodyColor, "00AA00");

  // The same values by preset cost money; discarding puts the stored ones back exactly.
  WaznyehPreset grip = TakePreset(builder, "Grip");
  // Traction and mass are the only values that differ from the stored car, so two kinds are
  // charged, 239 in all. Loading the Drift preset afterwards brings back the stored values, and
  // the bill is empty again.
  grip.traction = 0.3f;
  grip.carMass = 1400;
  LoadPreset(builder, grip);
  bill->UpdateUI();
  EXPECT_EQ(bill->totalValue, 121 + 118);
  LoadPreset(builder, reread->purchasedCars[0]->waznyehPresets[0]);
  bill->UpdateUI();
  EXPECT_FALSE(bill->IsEnabled);
  LoadPreset(builder, grip);
  bill->RemoveAllChanges();
  // Compared exactly: a value that came back slightly off would count as a change and leave
  // something to pay.
  EXPECT_EQ(builder.traction(), 0.85f);
  EXPECT_FALSE(bill->IsEnabled);
}

TEST_F(Bill, SlowEveryStockCarOpensWithAnEmptyBill) {
  for (const CatalogueCar& car : Catalogue::All()) {
    // Emptied on each round, so the garage holds just the car being checked and its index is 0.
    GameInstance::playerStats->purchasedCars.clear();
    Own(car.name);
    Show();
    // A car whose freshly built look differs from its own default record would charge the player
    // before anything was changed.
    EXPECT_FALSE(bill->IsEnabled) << car.name;
    EXPECT_EQ(bill->totalValue, 0) << car.name;
  }
}

}  // namespace
}  // namespace tavix
