/*
 * Reads the command line, plays one script through a Driver and turns the outcome into an exit
 * code. The date is converted while the options are parsed, so the Driver gets it as milliseconds.
 * A command that fails gives 1, and so do errors in the log, even when the whole script has held.
 */
#include <CLI/CLI.hpp>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/log.h"
#include "script/driver.h"

namespace tavix::script {
namespace {

/// A date, or a date and time; UTC unless an offset follows.
std::int64_t ParseDate(const std::string& text) {
  for (const char* format :
       {"%Y-%m-%dT%H:%M:%S%z", "%Y-%m-%dT%H:%M:%S", "%Y-%m-%dT%H:%M%z", "%Y-%m-%dT%H:%M", "%Y-%m-%d"}) {
    // Cleared for each format, since a failed strptime may leave some fields filled in.
    std::tm parts{};
    if (const char* end = strptime(text.c_str(), format, &parts); end && !*end) {
      // Read before timegm, which may rewrite the fields. 18:30 with +02:00 has an offset of 7200
      // s and becomes 16:30 UTC.
      const long offset = parts.tm_gmtoff;
      return (timegm(&parts) - offset) * 1000;
    }
  }
  throw CLI::ValidationError("--date", "wants ISO 8601, as in 2026-03-20T18:30:00Z");
}

int PlayFile(const std::string& path, const app::Options& options, const RunOptions& run) {
  std::ifstream file(path);
  // Opening a directory as a stream can succeed, so that is asked separately.
  if (path != "-" && (!file || std::filesystem::is_directory(path))) throw std::runtime_error("Cannot read " + path);
  try {
    // The Driver is a temporary and is gone at the end of this statement, so errors logged while
    // the game shuts down are counted below too.
    Driver(options, run).Play(path == "-" ? std::cin : file);
  } catch (const Failure& failure) {
    std::cerr << path << ": " << failure.what() << '\n';
    return 1;
  }
  const int errors = Log::Count(Log::Level::Error);
  if (errors > 0) std::cerr << path << ": " << errors << " error(s) were logged\n";
  return errors > 0 ? 1 : 0;
}

}  // namespace
}  // namespace tavix::script

int main(int argc, char** argv) {
  using namespace tavix::script;
  CLI::App parser("Plays Tavix from a script, with no display and no sound card.", "tavix-script");
  std::string path;
  RunOptions run;
  parser.add_option("FILE", path, "The script, or - for standard input")->required();
  parser.add_option("--seed", run.seed, "Makes the run repeat")->type_name("N");
  parser
      .add_option_function<std::string>(
          "--date", [&](const std::string& text) { run.dateMs = ParseDate(text); }, "Where the wall clock starts")
      ->type_name("ISO-8601");
  parser.add_flag("--render", run.render, "Draw every frame, not only the screenshots");
  return tavix::app::RunProgram(parser, argc, argv, [&](const auto& options) { return PlayFile(path, options, run); });
}
