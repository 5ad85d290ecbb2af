/*
 * Makes the database file ready before its first use. Open creates the file or checks an existing
 * one through a read-only connection, and only then opens it for writing. The constructor then
 * lays out the tables, seeds them and stamps the version in one transaction, so a start that
 * breaks off midway leaves an empty schema, which the next start accepts and fills.
 */
#include "services/backend/service/backend_store.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include "services/backend/service/seed.h"

namespace tavix::services {
namespace {

constexpr int BusyTimeoutMs = 5000;
constexpr int SchemaVersion = 1;
constexpr const char* Schema = R"(
  CREATE TABLE nodes     (path TEXT PRIMARY KEY, json TEXT NOT NULL);
  CREATE TABLE revisions (scope TEXT PRIMARY KEY, count INTEGER NOT NULL);
  CREATE TABLE files     (address TEXT PRIMARY KEY, bytes BLOB NOT NULL);
  CREATE TABLE accounts  (id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
                          password_hash TEXT NOT NULL);
  CREATE TABLE sessions  (token_hash TEXT PRIMARY KEY, account TEXT NOT NULL);
  CREATE TABLE resets    (account TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, expires_ms INTEGER NOT NULL);
  CREATE TABLE analytics (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, account TEXT NOT NULL,
                          event TEXT NOT NULL, parameters TEXT NOT NULL);
)";

std::int64_t VersionOf(SQLite::Database& database) { return Sql(database, "PRAGMA user_version").Number(); }

/// Looks through a read-only connection, which can neither repair nor replace anything.
void CheckSound(const std::string& file) {
  SQLite::Database database(file, SQLite::OPEN_READONLY, BusyTimeoutMs);
  if (database.execAndGet("PRAGMA quick_check(1)").getString() != "ok") throw std::runtime_error("it is damaged");
  const bool empty = Sql(database, "SELECT count(*) FROM sqlite_schema").Number() == 0;
  if (!empty && VersionOf(database) != SchemaVersion) throw std::runtime_error("it is not of this version of Tavix");
}

SQLite::Database Open(const std::filesystem::path& file) try {
  std::filesystem::create_directories(file.parent_path());
  // SQLite gives its journals the mode of the main file.
  if (const int created = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY, S_IRUSR | S_IWUSR); created >= 0) {
    close(created);
  } else {
    // Any failure to create the file leads here, not just that it exists already. If it cannot be
    // opened either, the check throws.
    CheckSound(file);
  }
  SQLite::Database database(file.string(), SQLite::OPEN_READWRITE, BusyTimeoutMs);
  // WAL lets another process read while one writes. FULL syncs the log at each commit, which
  // Write's promise that the data is on disk rests on.
  database.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
  return database;
} catch (const std::exception& failure) {
  throw std::runtime_error(fmt::format("Cannot use the database {}: {}", file.string(), failure.what()));
}

}  // namespace

BackendStore::BackendStore(const std::filesystem::path& file) : database_(Open(file)) {
  Write([](SQLite::Database& database) {
    // Write takes the write lock before this check, so when two processes start on a new file, the
    // second waits and then finds the version set.
    if (VersionOf(database) == SchemaVersion) return;
    database.exec(Schema);
    SeedBackend(database);
    database.exec(fmt::format("PRAGMA user_version = {}", SchemaVersion));
  });
}

}  // namespace tavix::services
