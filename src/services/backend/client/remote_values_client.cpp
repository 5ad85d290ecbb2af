/*
 * Holds three layers of values: defaults set by the game, those last fetched, and those active.
 * Fetch fills the fetched layer from one database node unless the cache is fresh enough, and
 * Activate makes it the active one. Text sees only active values and defaults, so a fetch alone
 * changes nothing for its readers.
 */
#include "services/backend/client/remote_values_client.h"

#include "platform/records.h"
#include "platform/time.h"
#include "services/backend/private_file.h"
#include "services/backend/protocol.h"

namespace tavix::services {

RemoteValuesClient::RemoteValuesClient(Database& database, std::filesystem::path file)
    : database_(database),
      file_(std::move(file)),
      cache_(FromJson<Cache>(ReadWholeFile(file_).value_or("")).value_or(Cache{})) {}

std::string RemoteValuesClient::Text(const std::string& key) const {
  for (const Values* values : {&cache_.active, &defaults_}) {
    if (const auto found = values->find(key); found != values->end()) return found->second;
  }
  return {};
}

void RemoteValuesClient::Fetch(int cacheSeconds, Handler<BackendStatus> done) {
  const std::int64_t now = Clock::NowMs();
  // A stamp in the future, after the clock was set back, counts as stale. With 60 seconds a copy
  // 59 seconds old is fresh and one of exactly 60 is not. The 64-bit factor matters: 30 days are
  // 2592000000 ms, too many for 32 bits.
  if (cache_.fetchedAtMs <= now && cache_.fetchedAtMs > now - cacheSeconds * std::int64_t{1000}) {
    cachedFetches_.Subscribe(std::move(done));
    return;
  }
  database_.Read(std::string(RemoteValuesNode), {this, [this, done = std::move(done)](const Snapshot& node) {
                                                   // A failed read leaves values and time stamp alone,
                                                   // so the next Fetch does not take it for a fresh
                                                   // copy.
                                                   if (node) KeepFetched(node.value.value_or(""));
                                                   done(node.status);
                                                 }});
}

void RemoteValuesClient::Activate() {
  // The file is written only if the active values really changed.
  if (std::exchange(cache_.active, cache_.fetched) != cache_.fetched) WritePrivateFile(file_, ToJson(cache_));
}

// The list is taken out first, so a Fetch made by a handler is answered at the next Deliver.
void RemoteValuesClient::Deliver() { std::exchange(cachedFetches_, {}).Raise(BackendStatus::Ok); }

/// The operator may write a value as any JSON; it is read as its text.
void RemoteValuesClient::KeepFetched(const std::string& json) {
  cache_.fetchedAtMs = Clock::NowMs();
  cache_.fetched.clear();
  if (const Json node = ParseJson(json); node.is_object()) {
    for (auto member = node.begin(); member != node.end(); ++member) {
      cache_.fetched[member.key()] = member->is_string() ? member->get<std::string>() : PrintJson(*member);
    }
  }
  WritePrivateFile(file_, ToJson(cache_));
}

}  // namespace tavix::services
