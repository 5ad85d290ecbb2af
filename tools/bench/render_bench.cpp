// A frame of a drift through the sample city at 1280x720, at each quality level by day and by night.
// The targets, on a software rasteriser with eight cores, are 55 frames a second at Low and 30 at Medium.
#include <benchmark/benchmark.h>

#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "platform/quality.h"
#include "sample_city.h"

namespace tavix::bench {
namespace {

constexpr float MetresPerFrame = 0.5f;
constexpr int WarmUpFrames = 60, TimedFrames = 120;

void DrawCity(benchmark::State& state, Quality::Level level, const char* lighting) {
  engine::Window window(1280, 720, engine::Window::Mode::Offscreen);
  engine::Loop loop;
  const auto& renderer = loop.Add<engine::Renderer>(loop);
  Quality::Set(level);
  SampleCity city(lighting);

  int frame = 0;
  const auto runFrame = [&](bool draw) {
    city.DriveTo(++frame * MetresPerFrame);
    loop.RunFrame(engine::Loop::FixedFrame, draw);
    if (draw) engine::ReadPixels(1, 1);  // Waits for the rasteriser.
  };
  while (frame < WarmUpFrames) runFrame(frame > WarmUpFrames - 4);
  for (auto _ : state) runFrame(true);
  state.counters["fps"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
  state.counters["triangles"] = renderer.TriangleCount();
}

void RunUndrawnCity(benchmark::State& state) {
  engine::Loop loop;
  SampleCity city("Night");
  for (int frame = 0; auto _ : state) {
    city.DriveTo(++frame % 1000 * MetresPerFrame);
    loop.RunFrame();
  }
}

void AsFrames(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(TimedFrames)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(DrawCity, LowDay, Quality::Level::Low, "Day")->Apply(AsFrames);
BENCHMARK_CAPTURE(DrawCity, LowNight, Quality::Level::Low, "Night")->Apply(AsFrames);
BENCHMARK_CAPTURE(DrawCity, MediumDay, Quality::Level::Medium, "Day")->Apply(AsFrames);
BENCHMARK_CAPTURE(DrawCity, MediumDusk, Quality::Level::Medium, "Dusk")->Apply(AsFrames);
BENCHMARK_CAPTURE(DrawCity, MediumNight, Quality::Level::Medium, "Night")->Apply(AsFrames);
BENCHMARK_CAPTURE(DrawCity, HighNight, Quality::Level::High, "Night")->Apply(AsFrames);
BENCHMARK(RunUndrawnCity)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix::bench
