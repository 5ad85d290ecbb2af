// The command line that tavix and tavix-script share.
#pragma once

#include <functional>
#include <string>

namespace CLI {
class App;
}

namespace tavix::app {

struct Options {
  std::string dataFolder;    ///< Empty: the XDG data folder.
  std::string server;        ///< HOST[:PORT]. Empty: the same services, in this process.
  std::string settingsFile;  ///< Laid over the defaults.
  std::string scene;         ///< Empty: from the logos on.
  int width = 1280, height = 720;
};

/// Adds the shared options to `parser`, reads the command line and calls `run`. Whatever keeps the program from
/// starting becomes one line on standard error. Returns the exit code.
int RunProgram(CLI::App& parser, int argc, char** argv, const std::function<int(const Options&)>& run);

}  // namespace tavix::app
