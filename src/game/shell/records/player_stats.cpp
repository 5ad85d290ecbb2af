/*
 * Loads, stores and queries the player's record. Loading runs from the preferences through Decrypt
 * and FromJson to ReadyForPlay, which scrambles the currencies and fills in missing possessions;
 * storing runs back through ToJson, which unscrambles a copy, and Encrypt. A record must therefore
 * go through ReadyForPlay just once, with its currencies still plain. The account sits under a key
 * of its own and is cleared whenever a fresh record is started or the stored one is deleted.
 */
#include "game/shell/records/player_stats.h"

#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/records.h"

namespace tavix {
namespace {

constexpr std::string_view AccountKey = "player stats account";

// The event's collectible count is left out because it stays scrambled in JSON. A new currency
// that is plain in JSON must join this list, which serves both directions.
void ConvertCurrencies(PlayerStats& stats, int (*convert)(int)) {
  for (int* amount : {&stats.coins, &stats.bailTickets, &stats.premiumCoins}) *amount = convert(*amount);
}

std::shared_ptr<PlayerStats> ReadyForPlay(PlayerStats stats) {
  ConvertCurrencies(stats, Encryption::EncryptInt);
  if (stats.purchasedDrones.empty()) {
    stats.purchasedDrones = {
        std::make_shared<DroneSaveData>(DroneSaveData::GetDefaultDrone(DroneSaveData::FirstDrone))};
  }
  if (stats.driversList.empty()) {
    for (const char* name : DriverNames) {
      stats.driversList.push_back(std::make_shared<DriverSaveData>(DriverSaveData{.name = name}));
    }
  }
  return std::make_shared<PlayerStats>(std::move(stats));
}

/// Never over one that was set aside before: that may be the one with the player's progress in it.
void SetAside(const std::string& text) {
  std::string key = PlayerStats::UnreadableKey;
  // Tries the plain key first, then the same key with 2, 3 and so on, until one is free.
  for (int n = 2; Preferences::Has(key); ++n) key = fmt::format("{} {}", PlayerStats::UnreadableKey, n);
  Log::Warning("The stored player record cannot be read; it is kept under \"{}\"", key);
  // The original is deleted only once its copy is stored; if that write fails, it stays under its
  // own key.
  if (Preferences::SetText(key, text)) PlayerStats::DeleteStats();
}

template <class Record>
std::shared_ptr<Record> Selected(const std::vector<std::shared_ptr<Record>>& list, int& index) {
  // The index is a reference into the record, so the reset lasts: index 3 in a list of two becomes
  // 0 and gives the first entry. Index 0 on an empty list is normal for a new player and raises no
  // warning.
  if (index < 0 || index >= std::ssize(list)) {
    if (index != 0) Log::Warning("Something wrong happened!");
    index = 0;
  }
  return list.empty() ? nullptr : list[index];
}

// Drones and drivers are handed out as copies, so changing the result does not change the player's
// record, unlike with the selected car.
template <class Record>
std::optional<Record> CopyOf(const std::shared_ptr<Record>& record) {
  return record ? std::optional(*record) : std::nullopt;
}

template <class List>
int IndexByName(const List& list, std::string_view name) {
  const auto found = std::ranges::find_if(list, [name](const auto& record) { return record->name == name; });
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

std::string GenerateRandomName() { return fmt::format("Guest{}", Random().Range(0, 100'000)); }

std::shared_ptr<PlayerStats> PlayerStats::GetStats() {
  if (Preferences::Has(PLAYER_STATS_KEY)) {
    const std::string text = Preferences::GetText(PLAYER_STATS_KEY);
    // Text that cannot be deciphered is passed on as empty, so it meets the same test as
    // deciphered text that is no record.
    if (auto stored = FromJson(Encryption::Decrypt(text).value_or(""))) return stored;
    SetAside(text);
  }
  // Reached both when nothing is stored and when the record was unreadable; an account left from
  // before must not be tied to the fresh record.
  SetStoredAccount({});
  return ReadyForPlay({});
}

bool PlayerStats::SetStats(PlayerStats& stats) {
  stats.gameVersion = Application::Version();
  return Preferences::SetText(PLAYER_STATS_KEY, Encryption::Encrypt(stats.ToJson()));
}

void PlayerStats::DeleteStats() {
  SetStoredAccount({});
  Preferences::Remove(PLAYER_STATS_KEY);
}

std::string PlayerStats::StoredAccount() { return Preferences::GetText(AccountKey); }

void PlayerStats::SetStoredAccount(std::string_view userId) {
  if (StoredAccount() != userId) Preferences::SetText(AccountKey, userId);
}

std::shared_ptr<PlayerStats> PlayerStats::FromJson(std::string_view text) {
  auto stats = tavix::FromJson<PlayerStats>(text);
  return stats ? ReadyForPlay(std::move(*stats)) : nullptr;
}

std::string PlayerStats::ToJson() const {
  // The copy shares its cars, drones and drivers with the live record. Only the amounts, which are
  // held by value, may be changed here.
  PlayerStats plain = *this;
  ConvertCurrencies(plain, Encryption::DecryptInt);
  return tavix::ToJson(plain);
}

std::shared_ptr<CarSaveData> PlayerStats::GetSelectedCar() { return Selected(purchasedCars, selectedCarIndex); }

std::optional<DroneSaveData> PlayerStats::GetSelectedDrone() {
  return CopyOf(Selected(purchasedDrones, selectedDroneIndex));
}

std::optional<DriverSaveData> PlayerStats::GetSelectedDriver() {
  return CopyOf(Selected(driversList, selectedDriverIndex));
}

int PlayerStats::GetDroneIndex(std::string_view name) const { return IndexByName(purchasedDrones, name); }
int PlayerStats::GetDriverIndex(std::string_view name) const { return IndexByName(driversList, name); }

bool PlayerStats::HasFlag(std::string_view flag) const {
  return std::ranges::find(playerPrefsFlags, flag) != playerPrefsFlags.end();
}

void PlayerStats::AddFlag(std::string_view flag) {
  if (!HasFlag(flag)) playerPrefsFlags.emplace_back(flag);
}

}  // namespace tavix
