// The garage's dealings: buying catalogue cars and garage slots, and selling an owned car back. It keeps to the
// player's record and the registry of limited cars; what a screen shows for each outcome is its caller's.
#pragma once

#include <memory>
#include <string>

#include "game/garage/catalogue.h"
#include "platform/event.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace tavix {

struct CarSaveData;

class CarTrade : public Component {
 public:
  enum class Result {
    Bought,
    Sold,
    InsufficientFunds,
    GarageFull,   ///< Every slot holds a car: offer the next slot.
    NotSignedIn,  ///< Limited cars are bought and sold by an account.
    SoldOut,
    Refused,     ///< The registry would not take the car back.
    NotCounted,  ///< The registry's write of a bought copy failed, as the gateway has told; nothing was bought.
    LastCar,     ///< The last car is never sold.
    Impounded,   ///< An impounded car is not sold.
    Busy,        ///< An answer of the registry is still awaited.
    NoAnswer,    ///< The registry did not answer in time; nothing changed.
    NoCar,       ///< The name is in no category, or there is no car to sell.
  };
  using ResultCallback = Handler<Result>;

  static constexpr int CAR_CAPACITY_PRICE = 25000;
  /// How long a limited car's dealing waits for the registry, in seconds of real time.
  static constexpr float AnswerWait = 15;

  /// The next garage slot's price, after the discount: 25000 for the first bought, 50000 for the second, ...
  static int NextSlotPrice();
  /// The catalogue price after the discount.
  static int PriceOf(const CatalogueCar& car);
  /// Half the catalogue price, truncated, without the discount, in the car's own currency.
  static int RefundOf(const CatalogueCar& car);
  static bool GarageFull();

  /// Whether a dealing with the registry is under way.
  bool Waiting() const { return waiting_; }

  /// Buys the car of that name at the price of this moment. A limited car answers later, through `done`; every other
  /// outcome is given at once, through `done` too. The bought car becomes the selected one.
  void BuyCar(const std::string& name, ResultCallback done);
  /// Bought, or InsufficientFunds.
  Result BuyCapacity();
  /// Sells the selected car. The answer for a limited car comes later; the very car that was priced is the one that
  /// goes, and the first car is selected afterwards.
  void SellSelectedCar(ResultCallback done);

 private:
  void Finish(int attempt, Result result);
  static void AddBoughtCar(const CatalogueCar& car);
  /// The registry's part of a limited car's purchase, once the stock said that a copy is left.
  void TakeCopy(int attempt, const std::string& carName, int price, const ResultCallback& done);
  Routine GiveUpLater(int attempt);

  bool waiting_ = false;
  int attempt_ = 0;
  ResultCallback pending_;
};

}  // namespace tavix
