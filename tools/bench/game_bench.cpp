// The whole game as a player has it, at 1280x720 on the software rasteriser: a drive through the city among its police
// and traffic at Low and at Medium, and each scene's load from the menu. Each case starts a game of its own on an
// empty data folder and reports the peak memory of the process so far: run a case alone for the game's own figure.
//
// The targets: 30 frames a second at Medium with the 99th percentile under 50 ms, 55 at Low, a load within 2 s and
// 350 MB at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "frame_times.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/vehicle/police/police_chase.h"
#include "game/world/traffic.h"
#include "platform/quality.h"
#include "platform/scene.h"
#include "script/driver.h"
#include "support/scene_test.h"

namespace tavix::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// A game on a fresh data folder, straight in `scene` with the first free car.
struct Game {
  explicit Game(const std::string& scene, bool render)
      : driver(
            [&] {
              app::Options options;
              options.dataFolder = folder.Path();
              options.scene = scene;
              return options;
            }(),
            script::RunOptions{.seed = 1, .dateMs = 1774029600000, .render = render}) {}

  TempFolder folder;
  script::Driver driver;
};

/// Frames of a drive through the city: full gas, a swerve now and then, the car put back on its wheels when it
/// stalls against something.
void DriveThroughTheCity(benchmark::State& state, Quality::Level level) {
  Game game("OpenWorld", true);
  script::Driver& driver = game.driver;
  driver.Play("wait 2\nkeydown W");
  Quality::Set(level);
  int frame = 0;
  double triangles = 0;
  const auto runFrame = [&] {
    ++frame;
    if (frame % 150 == 0) driver.SetKey("D", true);
    if (frame % 150 == 40) driver.SetKey("D", false);
    if (frame % 450 == 449) driver.PressKey("R");
    driver.RunFrame();
    engine::ReadPixels(1, 1);  // Waits for the rasteriser.
    if (const engine::Renderer* renderer = engine::Renderer::Active()) triangles += renderer->TriangleCount();
  };
  for (int i = 0; i < 60; ++i) runFrame();
  triangles = 0;
  TimeFrames(state, runFrame);
  state.counters["triangles"] = triangles / static_cast<double>(state.iterations());
  state.counters["police"] = static_cast<double>(Scene::FindAll<PoliceChase>().size());
  state.counters["traffic"] = static_cast<double>(Scene::FindAll<StreetTrafficCar>().size());
  if (Quality::Current() != level) state.SkipWithError("the game changed the quality level");
}

/// From `from` (the menu, unless it is the scene) to `scene`, as the game loads it, until the scene has run its first
/// frame: the first time, and again after going back.
void LoadScene(benchmark::State& state, const char* scene) {
  const std::string from = std::string(scene) == "MainMenu" ? "TestDrive" : "MainMenu";
  Game game(from, false);
  game.driver.Play("wait 2");
  std::vector<double> loads;
  for (auto _ : state) {
    const Clock::time_point asked = Clock::now();
    LoadingOverlay::LoadScene(scene);
    game.driver.UntilScene(scene);
    game.driver.RunFrame();  // Where the new scene's own start runs.
    loads.push_back(Milliseconds(Clock::now() - asked));
    state.PauseTiming();
    game.driver.Play("wait 1");
    LoadingOverlay::LoadScene(from);
    game.driver.UntilScene(from);
    state.ResumeTiming();
  }
  state.counters["first_ms"] = loads.front();
  state.counters["again_ms"] = loads.back();
  state.counters["peak_MB"] = PeakMB();
}

void AsFrames(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
}
void AsLoads(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(DriveThroughTheCity, Low, Quality::Level::Low)->Apply(AsFrames);
BENCHMARK_CAPTURE(DriveThroughTheCity, Medium, Quality::Level::Medium)->Apply(AsFrames);
BENCHMARK_CAPTURE(LoadScene, MainMenu, "MainMenu")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, OpenWorld, "OpenWorld")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, Airport, "Airport")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, Desert, "Desert")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, Tafjeer, "Tafjeer")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, DR_City, "DR_City")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, LaneRace, "LaneRace")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, TestDrive, "TestDrive")->Apply(AsLoads);
BENCHMARK_CAPTURE(LoadScene, Showcase, "Showcase")->Apply(AsLoads);

}  // namespace
}  // namespace tavix::bench
