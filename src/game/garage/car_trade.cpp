#include "game/garage/car_trade.h"

#include <algorithm>

#include "game/online/online_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/log.h"
#include "platform/marketing.h"

namespace tavix {
namespace {

PlayerStats& Stats() { return *GameInstance::playerStats; }

}  // namespace

int CarTrade::NextSlotPrice() {
  const int bought = GameInstance::playerStats ? Stats().purchasedCapacity : 0;
  return GameInstance::GetDiscountedPrice(static_cast<float>(CAR_CAPACITY_PRICE) * static_cast<float>(bought + 1));
}

int CarTrade::PriceOf(const CatalogueCar& car) { return GameInstance::GetDiscountedPrice(car.price); }

int CarTrade::RefundOf(const CatalogueCar& car) { return static_cast<int>(car.price / 2); }

bool CarTrade::GarageFull() { return static_cast<int>(Stats().purchasedCars.size()) >= Stats().garageCapacity; }

void CarTrade::AddBoughtCar(const CatalogueCar& car) {
  auto record = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(car.name));
  record->name = car.name;
  Stats().purchasedCars.push_back(std::move(record));
  Stats().selectedCarIndex = static_cast<int>(Stats().purchasedCars.size()) - 1;
  // A bundle comes with its driver's look; a limited car alone does not.
  if (car.category == Catalogue::BundleCategory) {
    const std::string character = "Character_" + car.name;
    auto& characters = Stats().purchasedCharacters;
    if (std::ranges::find(characters, character) == characters.end()) characters.push_back(character);
  }
  GameInstance::SaveStats();
  Attribution::TrackAction(car.PaidIn() == Currency::Coins ? "Bought_Car" : "Bought_PremiumCar");
}

void CarTrade::BuyCar(const std::string& name, ResultCallback done) {
  if (waiting_) return done(Result::Busy);
  const CatalogueCar* car = Catalogue::Find(name);
  if (!car || !GameInstance::playerStats) return done(Result::NoCar);
  if (GarageFull()) return done(Result::GarageFull);
  const Currency currency = car->PaidIn();
  // The price of the moment the player confirmed: a discount that changes while the registry answers does not count.
  const int price = PriceOf(*car);
  if (car->category != Catalogue::LimitedCategory) {
    if (!Wallet::TrySpend(currency, price)) return done(Result::InsufficientFunds);
    AddBoughtCar(*car);
    return done(Result::Bought);
  }
  OnlineManager* online = OnlineManager::Instance ? OnlineManager::Instance.Get() : nullptr;
  if (!online || !online->IsAuthenticated()) return done(Result::NotSignedIn);
  if (!Wallet::CanAfford(currency, price)) return done(Result::InsufficientFunds);
  waiting_ = true;
  pending_ = done;
  const int attempt = ++attempt_;
  const std::string carName = car->name;
  StartRoutine(GiveUpLater(attempt));
  online->CheckPremiumCarAvailability(carName,
                                      BoolCallback(this, [this, attempt, carName, price, done](bool available) {
                                        if (attempt != attempt_ || !waiting_) return;
                                        if (!available) return Finish(attempt, Result::SoldOut);
                                        // The record may have changed while the registry answered: a profile load, or a
                                        // purchase elsewhere.
                                        if (!GameInstance::playerStats || GarageFull())
                                          return Finish(attempt, Result::GarageFull);
                                        if (!Wallet::CanAfford(Currency::PremiumCoins, price))
                                          return Finish(attempt, Result::InsufficientFunds);
                                        TakeCopy(attempt, carName, price, done);
                                      }));
}

void CarTrade::TakeCopy(int attempt, const std::string& carName, int price, const ResultCallback& done) {
  OnlineManager* online = OnlineManager::Instance ? OnlineManager::Instance.Get() : nullptr;
  if (!online) return Finish(attempt, Result::NotSignedIn);
  // The copy is paid for once the registry counts it as the player's: of many who ask for the last one, those who come
  // too late pay nothing. The answer belongs to the gateway, as a sale's does, for a purchase given up on may still be
  // counted.
  const Ref<CarTrade> self(this);
  const auto current = [self, attempt] { return self && attempt == self->attempt_ && self->waiting_; };
  const auto counted = [current, self, attempt, carName, price, done](bool taken) {
    if (!taken) {
      if (current()) self->Finish(attempt, Result::NotCounted);
      return;
    }
    const CatalogueCar* car = Catalogue::Find(carName);
    if (car && GameInstance::playerStats && Wallet::TrySpend(Currency::PremiumCoins, price)) {
      AddBoughtCar(*car);
      return current() ? self->Finish(attempt, Result::Bought) : done(Result::Bought);
    }
    // Nobody is left to pay for the copy: it goes back to the stock.
    if (OnlineManager::Instance) OnlineManager::Instance->SellPremiumCar(carName);
    if (current()) self->Finish(attempt, Result::InsufficientFunds);
  };
  const auto soldOut = [current, self, attempt] {
    if (current()) self->Finish(attempt, Result::SoldOut);
  };
  online->BuyPremiumCar(carName, BoolCallback(online, counted), Callback(online, soldOut));
}

CarTrade::Result CarTrade::BuyCapacity() {
  const int price = NextSlotPrice();
  if (!Wallet::TrySpend(Currency::Coins, price)) return Result::InsufficientFunds;
  PlayerStats& stats = Stats();
  ++stats.purchasedCapacity;
  ++stats.garageCapacity;
  GameInstance::SaveStats();
  Attribution::TrackAction("Bought_Capacity");
  OnlineManager::LogEvent("Bought_Capacity", {{"NumberOfBoughtCapacities", stats.purchasedCapacity},
                                              {"NumberOfAllCapacities", stats.garageCapacity}});
  return Result::Bought;
}

void CarTrade::SellSelectedCar(ResultCallback done) {
  if (waiting_) return done(Result::Busy);
  if (!GameInstance::playerStats) return done(Result::NoCar);
  const std::shared_ptr<CarSaveData> sold = Stats().GetSelectedCar();
  if (!sold) return done(Result::NoCar);
  if (Stats().purchasedCars.size() < 2) return done(Result::LastCar);
  if (sold->IsLocked()) return done(Result::Impounded);
  const CatalogueCar& car = Catalogue::FindOrFirst(sold->name);
  const int refund = RefundOf(car);
  const Currency currency = car.PaidIn();

  // Takes out exactly the car that was priced, wherever it stands in the list by now.
  const auto remove = [sold, refund, currency] {
    auto& cars = Stats().purchasedCars;
    const auto found = std::ranges::find(cars, sold);
    if (found == cars.end()) return false;
    cars.erase(found);
    Wallet::Add(currency, refund);
    Stats().selectedCarIndex = 0;
    GameInstance::SaveStats();
    return true;
  };
  if (car.category != Catalogue::LimitedCategory) {
    remove();
    return done(Result::Sold);
  }
  OnlineManager* online = OnlineManager::Instance ? OnlineManager::Instance.Get() : nullptr;
  if (!online || !online->IsAuthenticated()) return done(Result::NotSignedIn);
  waiting_ = true;
  pending_ = done;
  const int attempt = ++attempt_;
  StartRoutine(GiveUpLater(attempt));
  // The answer belongs to the gateway, which lives for the whole run: a copy given back to the stock takes the car
  // with it even when the garage is gone by then.
  const Ref<CarTrade> self(this);
  online->SellPremiumCar(sold->name, BoolCallback(online, [self, attempt, remove, done](bool given) {
                           // A sale given up on may still reach the registry: once the copy is back in the stock,
                           // the car goes too, or the player would keep a car the registry no longer counts.
                           if (!self || attempt != self->attempt_ || !self->waiting_) {
                             if (given && GameInstance::playerStats && remove()) done(Result::Sold);
                             return;
                           }
                           if (!given || !GameInstance::playerStats) return self->Finish(attempt, Result::Refused);
                           self->Finish(attempt, remove() ? Result::Sold : Result::NoCar);
                         }));
}

void CarTrade::Finish(int attempt, Result result) {
  if (attempt != attempt_ || !waiting_) return;
  waiting_ = false;
  ResultCallback done = std::move(pending_);
  pending_ = {};
  done(result);
}

Routine CarTrade::GiveUpLater(int attempt) {
  co_await RealSeconds(AnswerWait);
  if (attempt == attempt_ && waiting_) {
    Log::Warning("The registry of limited cars did not answer; the dealing is called off");
    Finish(attempt, Result::NoAnswer);
  }
}

}  // namespace tavix
