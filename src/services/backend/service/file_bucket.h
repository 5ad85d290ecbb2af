// The backend's files. They are rows of the database, so no address can reach the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/backend/service/backend_store.h"

namespace tavix::services {

class FileBucket {
 public:
  /// What every address begins with.
  static constexpr std::string_view Root = "storage://tavix/";

  /// For use inside one transaction.
  explicit FileBucket(SQLite::Database& database) : database_(database) {}

  std::optional<std::string> Read(const std::string& address);
  /// The operator's write, to any address.
  void Write(const std::string& address, std::string_view bytes);
  /// An account's write: refused outside its own folder of the screenshot folder, or when the file or the screenshot
  /// folder would be too large. `caller` is the account's id, or empty for somebody who is not signed in.
  void Upload(const std::string& address, std::string_view bytes, const std::string& caller);

 private:
  SQLite::Database& database_;
};

}  // namespace tavix::services
