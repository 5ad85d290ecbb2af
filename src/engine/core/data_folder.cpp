/*
 * Opens one player's data folder: locks it, opens the preferences inside, and publishes its
 * absolute path until the DataFolder is destroyed. The order of the members matters. Since lock_
 * is declared before preferences_, the lock is taken before the store opens and is given up only
 * after the store is gone.
 */
#include "engine/core/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/preference_store.h"
#include "engine/core/startup_error.h"
#include "platform/application.h"
#include "platform/log.h"

namespace tavix {
namespace {
std::string openFolder;
}

const std::string& Application::DataFolder() { return openFolder; }

namespace engine {

/// The kernel drops the lock with the process, so a crash leaves nothing to clean up.
struct DataFolder::Lock {
  explicit Lock(const std::filesystem::path& folder) {
    std::error_code failure;
    create_directories(folder, failure);
    file = failure ? -1 : open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
      throw StartupError(fmt::format("Cannot write to the data folder {}: {}", folder.string(),
                                     failure ? failure.message() : std::strerror(errno)));
    }
    // LOCK_NB makes a second game fail at once rather than hang until the first one exits.
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
      // A constructor that throws gets no destructor call, so the file is closed by hand.
      close(file);
      throw StartupError(fmt::format(
          "Another game is using the data folder {}: choose one for this game with --data-dir", folder.string()));
    }
  }
  ~Lock() { close(file); }

  int file;
};

DataFolder::DataFolder(const std::filesystem::path& path)
    : lock_(std::make_unique<Lock>(path)), preferences_(std::make_unique<PreferenceStore>(path / "preferences.db")) {
  openFolder = absolute(path);
}

DataFolder::~DataFolder() { openFolder.clear(); }

std::filesystem::path DataFolder::Default(const char* name) {
  // A variable that is set but empty counts as unset; otherwise the folder would land relative to
  // the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / name;
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw StartupError("There is no home folder: name a data folder with --data-dir");
  return std::filesystem::path(home) / ".local/share" / name;
}

}  // namespace engine
}  // namespace tavix
