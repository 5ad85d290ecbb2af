// The whole game in one process: engine, services and content, put together.
#pragma once

#include <memory>

#include "app/options.h"
#include "engine/core/data_folder.h"
#include "engine/input/feed.h"
#include "engine/scene/loop.h"
#include "engine/window/window.h"

namespace tavix::app {

class Game {
 public:
  enum class Mode {
    Played,    ///< A window and a sound card.
    Scripted,  ///< Neither. Alone, each frame waits for the embedded services, so that a run repeats.
  };

  /// Asks for the first scene. Throws StartupError.
  Game(const Options& options, Mode mode);
  ~Game();

  void RunFrame(float realSeconds, bool draw);
  /// Draws the present state.
  Picture Screenshot();
  engine::InputFeed& Input() { return *input_; }

 private:
  void AddEngine(Mode mode);
  void AddServices(const Options& options, Mode mode);

  engine::DataFolder dataFolder_;
  engine::Window window_;
  engine::Loop loop_;
  engine::InputFeed* input_ = nullptr;
};

}  // namespace tavix::app
