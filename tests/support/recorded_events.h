// What the game's own backend has recorded of its analytics events, as a test reads it back from the backend's store.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/records.h"

namespace tavix {

struct RecordedEvent {
  std::string name;  ///< As the backend stores it, with the game's prefix.
  Json parameters;
};

/// Oldest first, from a game that runs without a server on `dataFolder`.
inline std::vector<RecordedEvent> RecordedEvents(const std::filesystem::path& dataFolder) {
  const std::filesystem::path store = dataFolder / "services" / "backend.db";
  if (!std::filesystem::exists(store)) return {};
  SQLite::Database database(store.string(), SQLite::OPEN_READONLY);
  SQLite::Statement query(database, "SELECT event, parameters FROM analytics ORDER BY id");
  std::vector<RecordedEvent> events;
  while (query.executeStep()) {
    events.push_back({query.getColumn(0).getString(), Json::parse(query.getColumn(1).getString())});
  }
  return events;
}

/// The values of one parameter of every recorded event of that name.
inline std::vector<std::string> RecordedValues(const std::filesystem::path& dataFolder, const std::string& event,
                                               const std::string& parameter) {
  std::vector<std::string> values;
  for (const RecordedEvent& recorded : RecordedEvents(dataFolder)) {
    if (recorded.name == event) values.push_back(recorded.parameters.value(parameter, std::string()));
  }
  return values;
}

}  // namespace tavix
