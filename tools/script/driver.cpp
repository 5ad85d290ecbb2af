/*
 * Runs the game one fixed frame at a time and acts on it as a player would. Script lines go
 * through RunCommand and come back as calls to the Driver, which set the game's input and then run
 * a frame so that the game can react. Waiting is done by counting frames, not by measuring time.
 * The pointer's state carries over between commands in held_, so a hold must be released before
 * the next tap, hold or drag.
 */
#include "script/driver.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/window/events.h"
#include "platform/application.h"
#include "platform/scene.h"
#include "script/commands.h"
#include "script/screen.h"

namespace tavix::script {
namespace {

/// The clock and the seed are set before the game can ask for either.
RunOptions Applied(const RunOptions& run) {
  if (run.seed) engine::SetSeed(*run.seed);
  engine::PinClock(run.dateMs.value_or(Clock::NowMs()));
  return run;
}

int FramesIn(float seconds) { return RoundToInt(seconds / engine::Loop::FixedFrame); }

}  // namespace

// Members are built in the order they are declared, so Applied(run) finishes before game_ is
// constructed. Moving run_ below game_ in the class would break that.
Driver::Driver(const app::Options& options, const RunOptions& run)
    : run_(Applied(run)), game_(options, app::Game::Mode::Scripted) {
  if (!options.server.empty()) pacer_.emplace();
  Until("the first scene", [] { return !Scene::Name().empty(); });
}

void Driver::Play(std::istream& script) {
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    try {
      RunCommand(*this, line);
    } catch (const Failure& failure) {
      throw Failure(fmt::format("line {}: {}: {}\nOn screen in {}:\n{}", number, line, failure.what(), Scene::Name(),
                                DescribeScreen()));
    }
  }
}

void Driver::Play(const std::string& script) {
  std::istringstream lines(script);
  Play(lines);
}

// Time

void Driver::RunFrame() {
  // Checked before each frame, so a script that goes on after the game has quit fails here instead
  // of waiting out its patience.
  if (Application::IsQuitting()) throw Failure("the game has quit");
  if (pacer_) pacer_->Wait();
  game_.RunFrame(engine::Loop::FixedFrame, run_.render);
}

void Driver::Wait(float seconds) {
  for (int left = FramesIn(seconds); left > 0; --left) RunFrame();
}

// The condition is tested before the first frame and again after the last. With a patience of 1 s
// that is up to 30 frames and 31 tests, and no frame is run if it already holds.
void Driver::Until(const std::string& what, const std::function<bool()>& holds, float patience) {
  for (int left = FramesIn(patience); !holds(); --left) {
    if (left == 0) throw Failure(fmt::format("waited {} s for {}", patience, what));
    RunFrame();
  }
}

void Driver::UntilScene(const std::string& name) {
  Until("the scene " + name, [&] { return Scene::Name() == name; });
}

void Driver::UntilText(const std::string& text) {
  Until(fmt::format("the text \"{}\"", text), [&] { return IsShown(text); });
}

// Pointer

void Driver::PointAt(const std::string& target) { game_.Input().MovePointer(Locate(target)); }

// Each change of the pointer gets a frame of its own, so a tap is seen as down in one frame and up
// in a later one.
void Driver::SetPointer(bool down) {
  game_.Input().PressPointer(down);
  RunFrame();
}

void Driver::Tap(const std::string& target) {
  Hold(target);
  Release(target);
}

void Driver::Hold(const std::string& target) {
  if (!held_.empty()) throw Failure(fmt::format("the pointer is still down on \"{}\"", held_));
  PointAt(target);
  // Set after PointAt, which throws when the target cannot be touched; a failed hold therefore
  // leaves nothing marked as held.
  held_ = target;
  SetPointer(true);
}

void Driver::Release(const std::string& target) {
  // What is held may have moved or gone since; the pointer lifts where it is.
  if (std::exchange(held_, {}) != target) PointAt(target);
  SetPointer(false);
}

void Driver::Drag(const std::string& target, Vec2 by) {
  constexpr int Steps = 8;
  Hold(target);
  // The script's y runs down and Input's runs up, hence the minus. Dragging by 0,80 from a y of
  // 400 ends at 320, in eight frames of 10 pixels each.
  const Vec2 from = Input::Pointer(), to = from + Vec2(by.x, -by.y);
  for (int step = 1; step <= Steps; ++step) {
    game_.Input().MovePointer(Lerp(from, to, static_cast<float>(step) / Steps));
    RunFrame();
  }
  Release(target);
}

void Driver::Scroll(const std::string& target, float notches) {
  PointAt(target);
  game_.Input().TurnWheel(notches);
  RunFrame();
}

// Keys

void Driver::PressKey(const std::string& name) {
  SetKey(name, true);
  SetKey(name, false);
}

void Driver::SetKey(const std::string& name, bool down) {
  const auto key = engine::KeyNamed(name);
  if (!key) throw Failure("there is no key " + name);
  game_.Input().PressKey(*key, down);
  RunFrame();
}

void Driver::Type(const std::string& text) {
  game_.Input().TypeText(text);
  RunFrame();
}

void Driver::Screenshot(const std::string& file) {
  // A folder that cannot be made is not reported here, as the write below then fails and is.
  std::error_code ignored;
  create_directories(std::filesystem::path(file).parent_path(), ignored);
  if (!(std::ofstream(file, std::ios::binary) << game_.Screenshot().EncodePng() << std::flush)) {
    throw Failure("cannot write " + file);
  }
}

}  // namespace tavix::script
