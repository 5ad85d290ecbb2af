// The log. An error means a defect and fails a test; bad input or an outage that is handled is a warning.
// Safe on any thread.
#pragma once

#include <fmt/core.h>

#include <string_view>
#include <utility>

namespace tavix {

class Log {
 public:
  enum class Level { Info, Warning, Error };

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(Level level, std::string_view line);
  /// Lines below this level are counted but not shown.
  static void ShowFrom(Level level);
  /// How many lines of this level the process has logged.
  static int Count(Level level);
  /// Logs the exception being handled as an error.
  static void CurrentException();
};

/// The edge of a callback: whatever it throws is logged as an error, and the frame goes on.
template <class Function>
void Guarded(Function&& function) {
  try {
    function();
  } catch (...) {
    Log::CurrentException();
  }
}

}  // namespace tavix
