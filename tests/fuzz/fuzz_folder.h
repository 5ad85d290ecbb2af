// A folder for a fuzz target's files, in memory where the machine allows, and gone when the target ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tavix::fuzz {

class FuzzFolder {
 public:
  FuzzFolder() {
    const bool inMemory = std::filesystem::is_directory("/dev/shm");
    const std::filesystem::path parent = inMemory ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string name = (parent / "tavix-fuzz-").string() + std::string(6, 'X');  // What mkdtemp replaces.
    path_ = mkdtemp(name.data());
  }
  FuzzFolder(const FuzzFolder&) = delete;
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tavix::fuzz
