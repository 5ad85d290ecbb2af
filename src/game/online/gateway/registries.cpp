// OnlineManager: the things that only so many players may own.
#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/online/gateway/common.h"
#include "game/online/gateway/stock_trade.h"
#include "game/online/online_manager.h"
#include "game/shell/note_message.h"
#include "platform/records.h"

namespace tavix {

using namespace gateway;

namespace {

constexpr const char* Plates = "License_Plates";
constexpr const char* LimitedCars = "Premium_Cars";
// Used for a car whose maximum is absent or not a number. CheckPremiumCarAvailability subtracts
// from it like from a real limit: with 3 sold the result is -4, which its bool form reports as not
// available.
constexpr int NoLimit = -1;

// An absent node and text that is not a number both give nullopt, so a caller that must notice a
// failed request has to test the snapshot itself.
std::optional<int> NumberIn(const Snapshot& snapshot) { return FromJson<int>(snapshot.value.value_or("")); }

// A failed request shows the error and leaves the callback uncalled; a read that succeeds without
// a usable number passes on NoLimit.
Handler<const Snapshot&> AsLimit(Owner owner, IntCallback result) {
  return {owner,
          [result](const Snapshot& max) { max ? result(NumberIn(max).value_or(NoLimit)) : ShowFailure("E1010"); }};
}

/// Calls `then` with the car's record, if it has one, and with the text that it came from.
template <class Then>
void ReadStock(Owner owner, std::string path, Then then) {
  const auto read = [then](const Snapshot& node) {
    const std::optional<PremiumCarData> stock = FromJson<PremiumCarData>(node.value.value_or(""));
    // An absent node is not an error: it reaches `then` with no stock. Text that is present but
    // does not parse is treated like a failed request, and `then` does not run.
    if (!node || (node.value && !stock)) return ShowFailure("E1020");
    then(stock, node.value);
  };
  Nodes().Read(std::move(path), {owner, read});
}

}  // namespace

void OnlineManager::SerachLicensePlates(std::string_view license, int licenseCountry, LicenseCheckResult result) {
  if (!signedInUser) return;
  const auto read = [result](const Snapshot& node) {
    if (!node) return ShowFailure("E505");
    // The first argument is true when the node is absent, so the plate is free. A node with
    // unreadable text counts as taken, and its owner id is then the one of a default LicensePlate.
    result(!node.value, FromJson<LicensePlate>(node.value.value_or("")).value_or(LicensePlate{}).OwnerID);
  };
  Nodes().Read(PathOf({Plates, std::to_string(licenseCountry), license}), {this, read});
}

void OnlineManager::AddLicensePlate(LicensePlate& LicenseToAdd, Callback onSuccess, Callback onFailed) {
  if (!signedInUser) return;
  // The caller's own object is stamped before the request goes out, so it keeps this owner even
  // when the creation fails.
  LicenseToAdd.OwnerID = signedInUser->id;
  LicenseToAdd.OwnerName = signedInUser->displayName;
  const auto written = [=](BackendStatus status) {
    if (status == BackendStatus::Ok) return onSuccess();
    ShowFailure("E507");
    onFailed();
  };
  // The country is part of the path, so the same text may exist once in each country: "AB1" in
  // country 3 is "License_Plates/3/AB1".
  Nodes().Create(PathOf({Plates, std::to_string(LicenseToAdd.Country), LicenseToAdd.LicenseString}),
                 ToJson(LicenseToAdd), {this, written});
}

void OnlineManager::FetchLicensePlates(int Country, LicenseOwnersList ownersList) {
  const auto changed = [ownersList](const ChildrenSnapshot& plates) {
    if (!plates) return NoteMessage::ShowMessage("Error occured (DB999)", "ﺔﻴﻠﻤﻌﻟا ﻲﻓ ﺄﻄﺧ ثﺪﺣ ﺪﻘﻟ  (DB999)");
    std::vector<LicenseOwner> owners;
    for (const std::string& json : plates.value) {
      const std::optional<LicensePlate> plate = FromJson<LicensePlate>(json);
      // A plate worth exactly the threshold is kept; cheaper ones and those that do not parse are
      // left out.
      if (plate && plate->Value >= LicensePlate::BlueCoinValue)
        owners.push_back({plate->LicenseString, plate->OwnerName});
    }
    // After this the last plate of the delivered order comes first in the list.
    std::ranges::reverse(owners);
    ownersList(owners);
  };
  Nodes().WatchChildren(PathOf({Plates, std::to_string(Country)}), {.byChild = "Value"},
                        {ownersList.GetOwner(), changed});
}

void OnlineManager::GetPremiumCarsMax() {
  for (const CatalogueCar& car : Catalogue::Category(Catalogue::LimitedCategory)) {
    // The name is copied into the handler, which may run after the loop has moved on. A failed
    // read adds no entry, and CheckPremiumCarAvailability then falls back to NoLimit.
    const IntCallback keep{this, [this, name = car.name](int max) { PremiumCarsMax[name] = max; }};
    Nodes().ReadWhenOnline(PathOf({LimitedCars, car.name, "Max"}), AsLimit(this, keep));
  }
}

void OnlineManager::CheckPremiumCarMax(std::string_view carName, IntCallback result) {
  Nodes().Read(PathOf({LimitedCars, carName, "Max"}), AsLimit(this, std::move(result)));
}

void OnlineManager::CheckPremiumCarAvailability(std::string_view carName, BoolCallback result) {
  // Zero or a negative count gives false. When the int form gives no answer, as without a
  // signed-in user or after a failed read, this one gives none either.
  CheckPremiumCarAvailability(carName, IntCallback{this, [result](int copiesLeft) { result(copiesLeft > 0); }});
}

void OnlineManager::CheckPremiumCarAvailability(std::string_view carName, IntCallback result) {
  if (!signedInUser) return;
  const auto read = [this, name = std::string(carName), result](const Snapshot& node) {
    if (!node) return ShowFailure("E1010");
    // contains() is asked first because operator[] would insert a limit of 0 for an unknown car.
    // The subtraction runs in 64 bits so that it cannot overflow: a limit of 50 with 48 sold
    // leaves 2.
    const std::int64_t limit = PremiumCarsMax.contains(name) ? PremiumCarsMax[name] : NoLimit;
    if (const std::optional<int> sold = NumberIn(node)) result(static_cast<int>(limit - *sold));
  };
  Nodes().Read(PathOf({LimitedCars, carName, "Sold"}), {this, read});
}

void OnlineManager::GetPremiumCarInfo(std::string_view carName, PremiumCarDataCallback result) {
  if (!signedInUser) return;
  ReadStock(this, PathOf({LimitedCars, carName}), [result](const auto& stock, const auto&) { result(stock); });
}

void OnlineManager::BuyPremiumCar(std::string_view carName, BoolCallback result, Callback soldOut) {
  TryTrade(true, carName, std::move(result), std::move(soldOut));
}

void OnlineManager::SellPremiumCar(std::string_view carName, BoolCallback result) {
  TryTrade(false, carName, std::move(result), {});
}

void OnlineManager::TryTrade(bool purchase, std::string_view carName, BoolCallback result, Callback soldOut) {
  if (!signedInUser) return result(false);
  // Unread shows its error and calls neither callback; the other outcomes call exactly one. A sale
  // passes no soldOut callback, which is why that one is tested before use.
  const auto traded = [=](TradeOutcome outcome) {
    switch (outcome) {
      case TradeOutcome::Done:
        return result(true);
      case TradeOutcome::SoldOut:
        return soldOut ? soldOut() : result(false);
      case TradeOutcome::Unread:
        return ShowFailure("E1020");
      case TradeOutcome::Unwritten:
        ShowFailure(purchase ? "DB1025" : "DB1040");
        return result(false);
      case TradeOutcome::NotOwned:
      case TradeOutcome::NoRecord:
        return result(false);
    }
  };
  // The account is copied into the trade, so retries go on for the same player even if
  // signedInUser changes meanwhile.
  const StockTrade trade{purchase ? StockTrade::Purchase : StockTrade::Sale, PathOf({LimitedCars, carName}),
                         *signedInUser};
  TradeCopy(Nodes(), trade, {this, traded});
}

}  // namespace tavix
