/*
 * Runs the registered benchmarks and exits with 2 for unknown arguments, or 1 when the log counted
 * errors.
 */
#include <benchmark/benchmark.h>

#include "platform/log.h"

int main(int argc, char** argv) {
  tavix::Log::ShowFrom(tavix::Log::Level::Warning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return tavix::Log::Count(tavix::Log::Level::Error) == 0 ? 0 : 1;
}
