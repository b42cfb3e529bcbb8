#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for FUZZ_SECONDS (default 600).
#   bash scripts/fuzz.sh                 all targets
#   bash scripts/fuzz.sh lst_reader      one target (fuzz/lst_reader.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-600}
build=fuzz-build
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do targets+=("$(basename "${f%.cpp}")"); done
fi
mkdir -p "$build/logs"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"; mkdir -p "$corpus"
  [ -d "fuzz/seeds/$t" ] && cp -n fuzz/seeds/"$t"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$t for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" 2>"$build/logs/$t.log" || { tail -30 "$build/logs/$t.log"; exit 1; }
  grep -E 'stat::number_of_executed_units|Done' "$build/logs/$t.log" | tail -2
done
