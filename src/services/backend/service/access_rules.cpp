#include "services/backend/service/access_rules.h"

#include <algorithm>
#include <array>

#include "platform/records.h"
#include "services/backend/protocol.h"

namespace tavix::services {
namespace {

constexpr std::string_view Profiles = "usersEnc", Plates = "License_Plates", LimitedCars = "Premium_Cars",
                           Leaderboards = "Leaderboards", ServerSettings = "RemoteConfig";
constexpr std::array<std::string_view, 5> PublicNodes = {Plates, ServerSettings, "RemoteNews", "RemoteMessages",
                                                         RemoteValuesNode};

constexpr std::size_t MaxLargeRecordBytes = 2 << 20;
constexpr std::size_t MaxSmallRecordBytes = 2 << 10;

struct Copy {
  std::string OwnerID, OwnerName;
  bool operator==(const Copy&) const = default;
  RECORD_FIELDS(Copy, OwnerID, OwnerName)
};

struct Stock {
  std::string CarName;
  int Sold = 0;
  int Max = 10;
  std::vector<Copy> Owners;
  bool operator==(const Stock&) const = default;
  RECORD_FIELDS(Stock, CarName, Sold, Max, Owners)
};

bool KeyIs(const NodePath& path, std::size_t level, std::string_view key) {
  return level < path.Depth() && path[level] == key;
}

bool IsScoreBoard(const NodePath& path) { return path[0] == Leaderboards && KeyIs(path, 1, "Scores"); }

/// Whether `more` is `fewer` with one more copy sold, and that one to the caller.
bool HasOneMoreCopy(const Stock& fewer, Stock more, const std::string& caller) {
  if (std::int64_t{more.Sold} - fewer.Sold != 1 || more.Owners.size() != fewer.Owners.size() + 1) return false;
  const auto extra = std::ranges::mismatch(more.Owners, fewer.Owners).in1;
  if (extra->OwnerID != caller) return false;
  more.Owners.erase(extra);
  --more.Sold;
  return more == fewer;
}

/// Whether no more copies are out, and no more owners listed, than may exist.
bool IsWithinLimit(const Stock& stock) {
  return stock.Sold <= stock.Max && std::ssize(stock.Owners) <= std::int64_t{stock.Max};
}

bool IsOwnTrade(const Json& before, const Json& after, const std::string& caller) {
  Stock was, now;
  if (!before.is_object() || !records::Read(before, was) || !records::Read(after, now)) return false;
  // A member that is left out or null would read as its default here, yet be absent for whoever asks for it alone.
  const bool whole = nlohmann::json(after) == nlohmann::json(records::Write(now));
  const auto hasShortName = [](const Copy& copy) { return copy.OwnerName.size() <= MaxSmallRecordBytes; };
  // A copy may always be given back, even to a stock whose limit the operator has lowered below what is out.
  return whole && std::ranges::all_of(now.Owners, hasShortName) &&
         ((HasOneMoreCopy(was, now, caller) && IsWithinLimit(now)) || HasOneMoreCopy(now, was, caller));
}

bool IsOwnNewPlate(const Json& before, const Json& after, const std::string& caller) {
  return before.is_null() && after.contains("OwnerID") && after["OwnerID"] == caller;
}

bool IsCounter(const Json& value) {
  int counter = 0;
  return value.is_number_integer() && records::Read(value, counter);
}

}  // namespace

bool MayRead(const NodePath& path, const std::string& caller) {
  if (path[0] == Profiles) return KeyIs(path, 1, caller) || KeyIs(path, 2, "playerName");
  if (path[0] == LimitedCars) return !caller.empty() || KeyIs(path, 2, "Max");
  return IsScoreBoard(path) || std::ranges::count(PublicNodes, path[0]) > 0;
}

bool MayWrite(const NodePath& path, const std::string& caller, const Json& before, const Json& after) {
  if (path[0] == ServerSettings) return path.Depth() == 2 && path[1] == "TPayIncrement" && IsCounter(after);
  if (caller.empty()) return false;
  if (path[0] == Profiles) return KeyIs(path, 1, caller);
  if (path[0] == Plates) return path.Depth() == 3 && IsOwnNewPlate(before, after, caller);
  if (path[0] == LimitedCars) return path.Depth() == 2 && IsOwnTrade(before, after, caller);
  return IsScoreBoard(path) && KeyIs(path, 2, caller);
}

RecordLimit LimitAt(const NodePath& path) {
  if (path[0] == Plates || path[0] == Leaderboards) return {NodePath(path.Prefix(3)), MaxSmallRecordBytes};
  return {NodePath(path.Prefix(2)), MaxLargeRecordBytes};
}

}  // namespace tavix::services
