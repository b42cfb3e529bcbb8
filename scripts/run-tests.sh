#!/usr/bin/env bash
# Runs every test binary through CTest. Window tests run offscreen; the end-to-end tests that
# need a real X server get one from Xvfb.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$build" --output-on-failure -j2
fi
exec ctest --test-dir "$build" --output-on-failure -j2
