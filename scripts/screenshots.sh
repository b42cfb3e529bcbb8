#!/usr/bin/env bash
# Takes the README's screenshots of the real windows under Xvfb, from the end-to-end road tests
# (needs a built tree: make build): the main window on a folder, the strip, the viewer playing in
# style 4 with Best Fit, half way through a dissolve and in style 1 with music, and the music
# editor.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/images
mkdir -p "$out"
VISTAMARE_SCREENSHOTS="$PWD/$out" xvfb-run -a -s "-screen 0 1600x1000x24" \
  env QT_QPA_PLATFORM=xcb "$build/tests/test_e2e" >/dev/null
echo "written: $(cd "$out" && ls *.png | tr '\n' ' ')"
