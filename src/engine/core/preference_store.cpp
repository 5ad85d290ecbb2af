/*
 * Answers the static Preferences calls from the open PreferenceStore, reached through a pointer
 * that its constructor sets and its destructor clears. Opening loads the table into a map. Reads
 * then touch only the map, while a write goes to SQLite first and to the map after it. A call made
 * with no store open throws.
 */
#include "engine/core/preference_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "engine/core/startup_error.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/time.h"

namespace tavix {
namespace {

engine::PreferenceStore* openStore = nullptr;

engine::PreferenceStore& Store() {
  if (!openStore) throw std::logic_error("No data folder is open");
  return *openStore;
}

template <class T>
T Get(std::string_view key, T fallback) {
  // A value of another type counts as missing: after SetInt, GetFloat on the same key returns the
  // fallback.
  const T* value = std::get_if<T>(Store().Find(key));
  return value ? *value : fallback;
}

}  // namespace

namespace engine {

PreferenceStore::PreferenceStore(const std::filesystem::path& file) {
  try {
    try {
      Open(file);
    } catch (const SQLite::Exception& failure) {
      // Only damage justifies starting afresh. Other failures, such as a locked file, are thrown
      // on and end as a StartupError, with the file left in place.
      if (failure.getErrorCode() != SQLITE_NOTADB && failure.getErrorCode() != SQLITE_CORRUPT) throw;
      const std::string aside = fmt::format("{}.damaged-{}", file.string(), Clock::NowMs());
      Log::Warning("The preferences are damaged and were moved to {}", aside);
      database_.reset();
      rename(file, aside);
      Open(file);
    }
  } catch (const std::exception& failure) {
    throw StartupError(fmt::format("Cannot open {}: {}", file.string(), failure.what()));
  }
  openStore = this;
}

PreferenceStore::~PreferenceStore() { openStore = nullptr; }

void PreferenceStore::Open(const std::filesystem::path& file) {
  // On the second try the map may hold rows that were read before the damage was met.
  values_.clear();
  database_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // The value column has no declared type, so SQLite keeps an integer, a real or a text as it was
  // bound, and the loop below can tell them apart.
  database_->exec(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
      "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)");
  for (SQLite::Statement rows(*database_, "SELECT key, value FROM preferences"); rows.executeStep();) {
    const SQLite::Column value = rows.getColumn(1);
    values_[rows.getColumn(0).getString()] = value.isInteger() ? Value(value.getInt())
                                             : value.isFloat() ? Value(static_cast<float>(value.getDouble()))
                                                               : Value(value.getString());
  }
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

bool PreferenceStore::Write(std::string_view key, const std::optional<Value>& value) {
  // Storing what is already there, or removing an absent key, succeeds without touching the disk.
  // The type counts too: 1 over 1.0f is written.
  if (const Value* present = Find(key); present ? value == *present : !value) return true;
  const std::string name(key);
  try {
    SQLite::Statement write(*database_, value ? "INSERT OR REPLACE INTO preferences VALUES (?, ?)"
                                              : "DELETE FROM preferences WHERE key = ?");
    write.bind(1, name);
    if (value) std::visit([&](const auto& content) { write.bind(2, content); }, *value);
    write.exec();
  } catch (const SQLite::Exception& failure) {
    Log::Warning("Cannot store the preference \"{}\": {}", key, failure.what());
    return false;
  }
  // The map changes only after the database did, so a failed write leaves the old value readable.
  if (value) {
    values_[name] = *value;
  } else {
    values_.erase(name);
  }
  return true;
}

}  // namespace engine

bool Preferences::Has(std::string_view key) { return Store().Find(key) != nullptr; }
int Preferences::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
std::string Preferences::GetText(std::string_view key, std::string_view fallback) {
  return Get(key, std::string(fallback));
}

bool Preferences::SetInt(std::string_view key, int value) { return Store().Write(key, value); }
bool Preferences::SetFloat(std::string_view key, float value) { return Store().Write(key, value); }
bool Preferences::SetText(std::string_view key, std::string_view value) {
  return Store().Write(key, std::string(value));
}
bool Preferences::Remove(std::string_view key) { return Store().Write(key, std::nullopt); }

}  // namespace tavix
