// The key-value configuration as a client sees it: the members of one node, cached in a file.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/database.h"
#include "platform/fields.h"
#include "platform/remote_values.h"

namespace tavix::services {

class RemoteValuesClient final : public RemoteValues, public Object {
 public:
  RemoteValuesClient(Database& database, std::filesystem::path file);

  void SetDefaults(Values defaults) override { defaults_ = std::move(defaults); }
  std::string Text(const std::string& key) const override;
  void Fetch(int cacheSeconds, Handler<BackendStatus> done) override;
  void Activate() override;

  /// Answers the fetches that the cache satisfied.
  void Deliver();

 private:
  struct Cache {
    std::int64_t fetchedAtMs = 0;
    Values fetched, active;
    RECORD_FIELDS(Cache, fetchedAtMs, fetched, active)
  };

  void KeepFetched(const std::string& json);

  Database& database_;
  const std::filesystem::path file_;
  Values defaults_;
  Cache cache_;
  Event<BackendStatus> cachedFetches_;
};

}  // namespace tavix::services
