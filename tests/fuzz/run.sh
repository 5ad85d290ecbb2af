#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, in build/fuzz) and runs each for a while. Usage: run.sh [SECONDS [TARGET...]]
# What a run finds stays in build/fuzz/findings/; a finding worth keeping goes into the target's seeds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

seconds=${1:-20}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in tests/fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [[ $name == replay ]] || targets+=("fuzz-${name//_/-}")
  done
fi

tools/build.sh fuzz "${targets[@]}"
mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$target"
  log=build/fuzz/findings/$target.log
  # The fuzzer's progress goes to a log; a finding prints the whole of it.
  if ! ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-19 "build/fuzz/tests/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$target-" \
    "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    cat "$log"
    echo "$target found a fault; the input is in build/fuzz/findings/" >&2
    exit 1
  fi
  echo "$target: $(sed -n 's/^stat::number_of_executed_units: //p' "$log") inputs in ${seconds} s, nothing found"
done
