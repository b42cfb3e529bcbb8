#!/usr/bin/env bash
# Ctrl+C (SIGINT) and kill (SIGTERM) during "vistamare --export-video": the export stops, says so
# on stderr, leaves neither the video nor its partial file, and ends with 128 + the signal.
#   tests/install/export-signals-test.sh <build folder>
set -euo pipefail
build=$1
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

convert -size 640x360 plasma:red-blue "$scratch/picture.jpg"
# Forty seconds of show, enough to still be encoding when the signal comes.
for _ in $(seq 1 40); do printf '%s\r\n' "$scratch/picture.jpg"; done > "$scratch/show.lst"
mkdir -p "$scratch/home"

for signal in INT TERM; do
  video=$scratch/show-$signal.mp4
  HOME=$scratch/home XDG_DATA_HOME= "$build/vistamare" --export-video "$scratch/show.lst" "$video" \
    2>"$scratch/stderr.txt" &
  pid=$!
  for _ in $(seq 1 200); do
    [ -e "$video.part" ] && break
    sleep 0.1
  done
  [ -e "$video.part" ] || fail "SIG$signal: the export never started writing"
  sleep 0.5
  kill -s "$signal" "$pid"
  set +e
  wait "$pid"
  status=$?
  set -e
  pid=
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status, not $expected"
  grep -q "Interrupted" "$scratch/stderr.txt" ||
    fail "SIG$signal: nothing said on stderr: $(cat "$scratch/stderr.txt")"
  [ ! -e "$video.part" ] || fail "SIG$signal: the partial file was left behind"
  [ ! -e "$video" ] || fail "SIG$signal: a video was left behind"
  echo "SIG$signal: exit $status, said \"$(head -n1 "$scratch/stderr.txt")\", no file left"
done
echo "PASS: an interrupted export leaves nothing behind"
