/*
 * Writes log lines to standard error and counts them by level. Write counts a line before the
 * logger sees it, so Count includes the lines that ShowFrom hides.
 */
#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/ansicolor_sink.h>

#include <array>
#include <atomic>

namespace tavix {
namespace {

std::array<std::atomic<int>, 3> counts;

spdlog::level::level_enum Translated(Log::Level level) {
  // The level's number indexes this array as well as counts, so a new level needs a place in both.
  return std::array{spdlog::level::info, spdlog::level::warn, spdlog::level::err}[static_cast<int>(level)];
}

/// Never destroyed: a worker may log while the program exits.
spdlog::logger& Logger() {
  static spdlog::logger* const logger = [] {
    auto* made = new spdlog::logger("tavix", std::make_shared<spdlog::sinks::ansicolor_stderr_sink_mt>());
    made->set_pattern("%T.%e %^%l%$: %v");
    return made;
  }();
  return *logger;
}

}  // namespace

void Log::Write(Level level, std::string_view line) {
  ++counts[static_cast<int>(level)];
  Logger().log(Translated(level), spdlog::string_view_t(line.data(), line.size()));
}

void Log::ShowFrom(Level level) { Logger().set_level(Translated(level)); }

int Log::Count(Level level) { return counts[static_cast<int>(level)]; }

void Log::CurrentException() {
  try {
    // Throws the exception in hand once more to learn its type. Call this only while one is being
    // handled, as otherwise the bare throw ends the program.
    throw;
  } catch (const std::exception& exception) {
    Write(Level::Error, exception.what());
  } catch (...) {
    Write(Level::Error, "An exception of unknown type");
  }
}

}  // namespace tavix
