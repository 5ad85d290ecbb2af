// Plays the real game through its pointer and keys, with no display and no sound card, on a fixed 1/30 s frame.
// A command that does not hold throws Failure. Points are window pixels from the top left, as in a screenshot.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/frame_pacer.h"
#include "app/game.h"

namespace tavix::script {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RunOptions {
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> dateMs;  ///< Where the wall clock starts.
  bool render = false;                 ///< Draw every frame, not only the screenshots.
};

class Driver {
 public:
  static constexpr float Patience = 120;  ///< Seconds of frames that Until() waits.

  Driver(const app::Options& options, const RunOptions& run);

  /// Runs a script, line by line. A failure names its line and lists what was on screen.
  void Play(std::istream& script);
  void Play(const std::string& script);

  void RunFrame();
  void Wait(float seconds);
  void Until(const std::string& what, const std::function<bool()>& holds, float patience = Patience);
  void UntilScene(const std::string& name);
  void UntilText(const std::string& text);

  // A target is a visible text, a widget's name or a point "X,Y".
  void Tap(const std::string& target);
  void Hold(const std::string& target);
  void Release(const std::string& target);
  void Drag(const std::string& target, Vec2 by);
  void Scroll(const std::string& target, float notches);

  // Keys go by SDL's names.
  void PressKey(const std::string& name);
  void SetKey(const std::string& name, bool down);
  void Type(const std::string& text);

  void Screenshot(const std::string& file);

 private:
  void PointAt(const std::string& target);
  void SetPointer(bool down);

  RunOptions run_;
  std::optional<app::FramePacer> pacer_;  ///< Against a server, frames take real time.
  app::Game game_;
  std::string held_;  ///< What the pointer is down on.
};

}  // namespace tavix::script
