#!/usr/bin/env bash
# Takes the README's screenshots of the real program under Xvfb (needs a built tree: make build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/images
mkdir -p "$out"
rm -f "$build/Settings/Settings.dat"
cd samples
xvfb-run -a -s "-screen 0 1400x900x24" bash -c "
  ../$build/vistamare & pid=\$!
  sleep 8
  import -window root -crop 660x470+0+0 ../$out/main-window.png
  kill \$pid"
# The strip, the music editor and the viewer, from the end-to-end road test.
cd ..
VISTAMARE_SCREENSHOTS="$PWD/$out" xvfb-run -a -s "-screen 0 1600x1000x24" \
  env QT_QPA_PLATFORM=xcb "$build/tests/test_e2e" >/dev/null
echo "written: $out/main-window.png strip.png music-editor.png viewer.png"
