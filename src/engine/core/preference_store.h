// What stands behind Preferences: an SQLite file, mirrored in memory so that reads are free.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace SQLite {
class Database;
}

namespace tavix::engine {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  /// A damaged file is set aside and a new one begun. Throws StartupError when none can be written.
  explicit PreferenceStore(const std::filesystem::path& file);
  ~PreferenceStore();

  const Value* Find(std::string_view key) const;
  /// No value removes the key.
  bool Write(std::string_view key, const std::optional<Value>& value);

 private:
  void Open(const std::filesystem::path& file);

  std::unique_ptr<SQLite::Database> database_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace tavix::engine
