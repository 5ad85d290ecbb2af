// The backend's SQLite file, shared by the service's threads and by the operator's commands in another process.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <mutex>

namespace tavix::services {

class BackendStore {
 public:
  /// Makes and seeds the database when there is none. Throws, and leaves the file alone, when it is damaged.
  explicit BackendStore(const std::filesystem::path& file);

  /// Runs `work(database)` alone, on a consistent view.
  template <class Work>
  auto Read(Work work) {
    const std::scoped_lock lock(mutex_);
    const SQLite::Transaction view(database_);
    return work(database_);
  }

  /// Runs `work(database)` alone. All that it wrote is on disk when this returns, or none of it if it throws.
  template <class Work>
  void Write(Work work) {
    const std::scoped_lock lock(mutex_);
    SQLite::Transaction transaction(database_, SQLite::TransactionBehavior::IMMEDIATE);
    work(database_);
    transaction.commit();
  }

 private:
  std::mutex mutex_;
  SQLite::Database database_;
};

/// A statement with its parameters bound.
struct Sql : SQLite::Statement {
  template <class... Parameters>
  Sql(SQLite::Database& database, const char* text, const Parameters&... parameters) : Statement(database, text) {
    [[maybe_unused]] int index = 0;
    (bind(++index, parameters), ...);
  }

  std::string Text(int column) { return getColumn(column).getString(); }
  /// The first cell of the first row.
  std::int64_t Number() { return executeStep() ? getColumn(0).getInt64() : 0; }
};

}  // namespace tavix::services
