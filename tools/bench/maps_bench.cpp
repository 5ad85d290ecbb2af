// A camera flown along the roads of each open-world map at 1280x720: how long the map takes to load, the median frame
// time at each quality level by day and by night, and the peak memory of the whole run. The targets, on the software
// rasteriser: 30 frames a second at Medium and 55 at Low, a load within 2 s, and 350 MB at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "content/content.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "frame_times.h"
#include "game/shell/game_instance.h"
#include "game/world/traffic.h"
#include "platform/camera.h"
#include "platform/quality.h"
#include "platform/scene.h"

namespace tavix::bench {
namespace {

constexpr float MetresPerFrame = 0.8f;  ///< 86 km/h at thirty frames a second.
constexpr int WarmUpFrames = 20;

using Clock = std::chrono::steady_clock;

void FlyThrough(benchmark::State& state, const char* map, Quality::Level level, GameTime time) {
  static bool registered = false;
  // The maps with all they carry: cars, drivers, sounds and the settings that the HUD reads.
  if (!std::exchange(registered, true)) content::RegisterAll();
  engine::Window window(1280, 720, engine::Window::Mode::Offscreen);
  engine::Loop loop;
  const auto& renderer = loop.Add<engine::Renderer>(loop);
  Quality::Set(level);
  GameInstance::gameSettings.gameTime = time;

  const Clock::time_point asked = Clock::now();
  Scene::Load(map);
  while (Scene::Name() != map) loop.RunFrame(engine::Loop::FixedFrame, false);
  const double loadMs = Milliseconds(Clock::now() - asked);

  const Ref<Camera> camera = Camera::Main();
  const Ref<TrafficPath> road = Scene::Find<TrafficPath>();
  int frame = 0;
  const auto runFrame = [&] {
    const float along = ++frame * MetresPerFrame;
    Vec3 position{std::cos(along / 40) * 40, 0, std::sin(along / 40) * 40},
        forward{-std::sin(along / 40), 0, std::cos(along / 40)};
    if (road) road->Sample(along, position, forward);
    camera->node.SetPose(position + Vec3(0, 2.4f, 0) - forward * 6.f, LookRotation(forward + Vec3(0, -0.12f, 0)));
    loop.RunFrame(engine::Loop::FixedFrame, true);
    engine::ReadPixels(1, 1);  // Waits for the rasteriser.
  };
  while (frame < WarmUpFrames) runFrame();
  TimeFrames(state, runFrame);
  state.counters["load_ms"] = loadMs;
  state.counters["triangles"] = renderer.TriangleCount();
}

void AsFrames(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(90)->UseRealTime()->Unit(benchmark::kMillisecond);
}

#define MAP_CASES(Map)                                                                                         \
  BENCHMARK_CAPTURE(FlyThrough, Map##LowDay, #Map, Quality::Level::Low, GameTime::Day)->Apply(AsFrames);       \
  BENCHMARK_CAPTURE(FlyThrough, Map##MediumDay, #Map, Quality::Level::Medium, GameTime::Day)->Apply(AsFrames); \
  BENCHMARK_CAPTURE(FlyThrough, Map##MediumNight, #Map, Quality::Level::Medium, GameTime::Night)->Apply(AsFrames)

MAP_CASES(OpenWorld);
MAP_CASES(Airport);
MAP_CASES(Desert);
MAP_CASES(Tafjeer);

}  // namespace
}  // namespace tavix::bench
