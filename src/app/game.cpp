/*
 * Builds the loop from engine and service systems, loads the first scene and then runs one frame
 * per call. Systems and content are in place before a scene is asked for. A frame pumps the
 * window's events into the input feed before the loop runs, and is presented only when it was
 * drawn.
 */
#include "app/game.h"

#include "app/backend_system.h"
#include "app/device_system.h"
#include "app/direct_start.h"
#include "app/rooms_system.h"
#include "app/voice_system.h"
#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/settings.h"
#include "engine/core/startup_error.h"
#include "engine/physics/physics_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/stage.h"
#include "engine/ui/ui_system.h"
#include "engine/window/events.h"
#include "platform/scene.h"

namespace tavix::app {

using engine::Window;

namespace {

/// The player's own files are read before any device is opened, so that a mistake in them is what the game reports.
std::filesystem::path DataFolderOf(const Options& options) {
  if (!options.settingsFile.empty()) engine::ApplySettingsFile(options.settingsFile);
  return options.dataFolder.empty() ? engine::DataFolder::Default() : std::filesystem::path(options.dataFolder);
}

}  // namespace

Game::Game(const Options& options, Mode mode)
    : dataFolder_(DataFolderOf(options)),
      window_(options.width, options.height, mode == Mode::Played ? Window::Mode::Visible : Window::Mode::Offscreen) {
  AddEngine(mode);
  AddServices(options, mode);
  content::RegisterAll();

  // Preparing can store settings, so it is skipped for an unknown name, which then fails to load.
  if (!options.scene.empty() && Scene::Exists(options.scene)) PrepareDirectStart();
  const auto load = options.scene.empty() ? Scene::Load(0) : Scene::Load(options.scene);
  if (!load) throw engine::StartupError("There is no scene " + options.scene);
}

// Runs before the members are destroyed, so the window and the systems still exist when the quit
// message goes out.
Game::~Game() { engine::Stage::Get().SendQuit(); }

void Game::AddEngine(Mode mode) {
  input_ = &loop_.Add<engine::InputFeed>();
  loop_.Add<engine::PhysicsSystem>();
  if (mode == Mode::Played) loop_.Add<engine::AudioSystem>();
  loop_.Add<engine::Renderer>(loop_);
  loop_.Add<engine::UiSystem>();
}

void Game::AddServices(const Options& options, Mode mode) {
  // Only a script on the embedded backend waits; with a server, frames go on without its answers.
  const bool lockstep = mode == Mode::Scripted && options.server.empty();
  const BackendSystem& backend = loop_.Add<BackendSystem>(options.server, lockstep);
  // The rooms are an argument here, so they are added before the voice that refers to them.
  loop_.Add<VoiceSystem>(options.server, loop_.Add<RoomsSystem>(options.server), backend);
  loop_.Add<DeviceSystem>(mode == Mode::Played);
}

void Game::RunFrame(float realSeconds, bool draw) {
  engine::PumpEvents(*input_);
  loop_.RunFrame(realSeconds, draw);
  if (draw) window_.Present();
}

Picture Game::Screenshot() {
  loop_.Draw();
  return window_.Capture();
}

}  // namespace tavix::app
