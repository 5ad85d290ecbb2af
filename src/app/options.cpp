/*
 * Turns the command line into Options and hands them to the caller's `run`, with failures from
 * either reported in one place. The window size is checked while parsing, so a bad one fails like
 * any other option.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <csignal>
#include <cstdio>

#include "platform/application.h"

namespace tavix::app {
namespace {

void ReadWindowSize(const std::string& text, Options& options) {
  constexpr int Smallest = 240, Largest = 8192;
  char extra = 0;
  // A match is exactly two conversions: 1280x720 gives 2, but 1280x720p also fills `extra`, gives
  // 3 and is refused. Five digits at most keep each number within an int.
  const bool sound = std::sscanf(text.c_str(), "%5dx%5d%c", &options.width, &options.height, &extra) == 2 &&
                     std::min(options.width, options.height) >= Smallest &&
                     std::max(options.width, options.height) <= Largest;
  if (!sound) throw CLI::ValidationError("--window", fmt::format("wants WxH, each from {} to {}", Smallest, Largest));
}

}  // namespace

int RunProgram(CLI::App& parser, int argc, char** argv, const std::function<int(const Options&)>& run) {
  Options options;
  parser.set_version_flag("--version", Application::Version());
  parser.add_option("--data-dir", options.dataFolder, "Where saves and caches go")->type_name("DIR");
  parser.add_option("--server", options.server, "Play through a tavix-server")->type_name("HOST[:PORT]");
  parser.add_option("--settings", options.settingsFile, "TOML laid over the default settings")->type_name("FILE");
  parser.add_option("--scene", options.scene, "Skip logos and menus and go to that scene, offline")->type_name("NAME");
  parser
      .add_option_function<std::string>(
          "--window", [&](const std::string& text) { ReadWindowSize(text, options); }, "The window's size (1280x720)")
      ->type_name("WxH");

  // A peer that hangs up is a failed write, not the end of the game.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    parser.parse(argc, argv);
    return run(options);
  } catch (const CLI::Success& request) {
    // CLI11 throws --help and --version as Success; caught ahead of std::exception, its base, they
    // print and exit with 0.
    return parser.exit(request);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), failure.what());
    return 2;
  }
}

}  // namespace tavix::app
