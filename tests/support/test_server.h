// A real tavix-server beside the test, on a free port of loopback and with a data folder of its own.
#pragma once

#include <csignal>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "support/program.h"
#include "support/scene_test.h"

namespace tavix {

class TestServer {
 public:
  /// `settings` is TOML over the defaults, as an operator's --settings file.
  explicit TestServer(const std::string& settings = {}) {
    if (!settings.empty()) {
      settingsFile_ = folder_.Path() / "settings.toml";
      std::ofstream(settingsFile_) << settings;
    }
    Start();
  }

  /// Again after Stop: on the same port, with the same data and settings.
  void Start() {
    std::vector<std::string> arguments{"--port", std::to_string(port_)};
    if (!settingsFile_.empty()) arguments.insert(arguments.end(), {"--settings", settingsFile_.string()});
    program_.emplace(Command(std::move(arguments)));
    const std::optional<std::string> line = program_->ReadLine("Players join");
    if (!line) throw std::runtime_error("The server did not start: " + program_->Errors());
    port_ = std::stoi(line->substr(line->rfind(':') + 1));
  }
  /// Returns the exit code.
  int Stop(int signal = SIGTERM) {
    program_->Signal(signal);
    return program_->Finish();
  }

  int Port() const { return port_; }
  /// For --server.
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& Folder() const { return folder_.Path(); }
  Program& Process() { return *program_; }

  /// tavix-server on this data folder.
  std::vector<std::string> Command(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {BuiltProgram("tavix-server"), "--data-dir", Folder()});
    return arguments;
  }
  /// The operator's write.
  void Set(const std::string& path, const std::string& content) const {
    Program set(Command({"set", path, "-"}));
    set.Send(content);
    if (set.Finish() != 0) throw std::runtime_error(set.Errors());
  }

 private:
  TempFolder folder_;
  std::filesystem::path settingsFile_;
  int port_ = 0;
  std::optional<Program> program_;
};

}  // namespace tavix
