/*
 * Hands links and files to the desktop's opener program, and answers for the device's id and for
 * whether something covers the game. OpenLink and Share each check their input before HandToOpener
 * notes the target and starts the program, without waiting for it to end. True therefore means
 * that it was started, not that it showed anything.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/application.h"
#include "platform/settings.h"
#include "services/device/device_state.h"
#include "services/voice/voice_protocol.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;

/// No shell is involved, and `target` is an address or an absolute path, so it cannot pass for an option.
bool HandToOpener(std::string target) {
  services::TheDevice().opened.push_back(target);
  // The target is noted already, so with programs switched off the call still leaves a trace and
  // counts as a success.
  if (!services::TheDevice().startsPrograms) return true;

  std::string opener = Settings::Text("desktop.opener");
  char* const arguments[] = {opener.data(), target.data(), nullptr};
  // The program may outlive the game, and must not keep its sockets or the data folder's lock.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = 0;
  // posix_spawnp returns the error number itself, and looks for a bare program name in PATH.
  const int failure = posix_spawnp(&child, opener.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure) {
    Log::Warning("Cannot start {} to open {}", opener, target);
    return false;
  }
  // A child that nobody waits for stays a zombie, and waiting here would hold up the caller until
  // the opener ends.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

bool IsWebAddress(std::string_view url) {
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::ranges::none_of(url, [](unsigned char character) { return character <= ' '; });
}

// `file` must be canonical, as Share makes it, or ".." and links could lead out of the folder.
// Paths are compared by component, so /data/game does not match /data/game2/a.png.
bool IsOwnFile(const fs::path& file) {
  std::error_code error;
  const fs::path folder = fs::canonical(Application::DataFolder(), error);
  return !error && is_regular_file(file, error) && std::ranges::mismatch(folder, file).in1 == folder.end();
}

}  // namespace

std::string Device::Id() { return services::GuestVoiceAccount(services::DeviceKey()); }

bool Device::OpenLink(std::string_view url) {
  if (IsWebAddress(url)) return HandToOpener(std::string(url));
  Log::Warning("Not a web address: \"{}\"", url);
  return false;
}

bool Device::Share(std::string_view text, std::string_view filePath) {
  std::error_code error;
  const fs::path file = fs::canonical(filePath, error);
  if (error || !IsOwnFile(file)) {
    Log::Warning("Not one of the game's own files: \"{}\"", filePath);
    return false;
  }
  Log::Info("Sharing {}: {}", file.string(), text);
  return HandToOpener(file.string());
}

bool Device::IsGameCovered() { return AdSheet::FullScreen() || PurchaseSheet::Product() || PermissionPrompt::Asking(); }

}  // namespace tavix
