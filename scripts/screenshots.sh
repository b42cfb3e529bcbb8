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
echo "written: $out/main-window.png"
