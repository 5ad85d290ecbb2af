// The folder that holds one player's saves.
#pragma once

#include <filesystem>
#include <memory>

namespace tavix::engine {

class PreferenceStore;

/// While it lives, the folder is locked against other games and stands behind Preferences and Application::DataFolder.
class DataFolder {
 public:
  /// Makes the folder if need be. Throws StartupError when it cannot be written or is in use.
  explicit DataFolder(const std::filesystem::path& path);
  ~DataFolder();

  /// `name` in the XDG data folder.
  static std::filesystem::path Default(const char* name = "tavix");

 private:
  struct Lock;
  std::unique_ptr<Lock> lock_;
  std::unique_ptr<PreferenceStore> preferences_;
};

}  // namespace tavix::engine
