// The word filter on the most tangled texts a player can send: one long run of a letter, of a symbol that is both a
// letter and a separator, or of a listed word's letters. It reports the slowest of them, in milliseconds; the target
// is that the largest text a message carries stays well under a frame budget of a few tens of milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/multiplayer/profanity_filter.h"

namespace tavix::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> HostileTexts(std::size_t bytes) {
  auto repeat = [bytes](std::string_view piece) {
    std::string text;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
  };
  return {repeat("a"),   repeat("$"),   repeat("!"),      repeat("s"),
          repeat("$h!"), repeat("b!7"), repeat("\u0647"), repeat("\u0643\u0633"),
          repeat("a "),  repeat("fu")};
}

void FilterWorstCase(benchmark::State& state) {
  const std::vector<std::string> texts = HostileTexts(static_cast<std::size_t>(state.range(0)));
  double worst = 0;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(ProfanityFilter::ReplaceProfanity(text));
      worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(FilterWorstCase)->Arg(2000)->Arg(4000)->Arg(16 * 1024)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix::bench
