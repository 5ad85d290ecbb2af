// The running program.
#pragma once

#include <string>

namespace tavix {

class Application {
 public:
  /// The build's version, as in "2.2.5".
  static std::string Version();
  /// Where saves, caches and screenshots go.
  static const std::string& DataFolder();
  /// Ends the run after this frame.
  static void Quit();
  static bool IsQuitting();

  static void SetFrameRate(int framesPerSecond);
  static int FrameRate();
};

}  // namespace tavix
