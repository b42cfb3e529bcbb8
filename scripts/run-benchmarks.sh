#!/usr/bin/env bash
# Runs every benchmark program; each prints its own figures (see docs/PERFORMANCE.md). The picture
# benchmarks share a corpus of photo-like JPEGs, made on the first run under ~/.cache (a few
# minutes); VISTAMARE_BENCH_PICTURES sets how many (200).
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue # the autogen folders beside them are not programs
  echo "== $(basename "$b")"
  "$b"
done
echo "== bench_music_show --hand-over"
"$build"/bench/bench_music_show --hand-over
echo "== bench_beat_analysis --hour"
"$build"/bench/bench_beat_analysis --hour
