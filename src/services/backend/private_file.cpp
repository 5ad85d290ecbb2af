/*
 * Reads files whole and replaces them whole: new content goes to a draft beside the target, is
 * synced, and is then renamed over the old file, so a reader finds either version complete.
 */
#include "services/backend/private_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace tavix::services {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream content;
  content << stream.rdbuf();
  return content.str();
}

bool WritePrivateFile(const std::filesystem::path& file, std::string_view content) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);

  // Two writers of the same file would share this draft, so callers must take turns.
  const std::string draft = file.string() + ".new";
  const int handle = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // The data is synced before the rename, and a short write counts as a failure that leaves the
  // old file in place.
  bool written = handle >= 0 && write(handle, content.data(), content.size()) == std::ssize(content) &&
                 fsync(handle) == 0 && rename(draft.c_str(), file.c_str()) == 0;
  if (handle >= 0) close(handle);
  // The new name is durable only once the folder is.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (const int listing = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); listing >= 0) {
    written &= fsync(listing) == 0;
    close(listing);
  }
  if (!written) Log::Warning("Cannot write {}", file.string());
  return written;
}

}  // namespace tavix::services
