#!/usr/bin/env bash
# "vistamare LIST.lst", as a file manager's Open With starts the program: the show plays full
# screen at once, its first picture on the stage, without a click.
#   tests/install/open-playlist-test.sh <build folder>
set -euo pipefail
build=$1
fail() { echo "FAIL: $*"; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no X display (run under xvfb-run, as scripts/run-tests.sh does)"
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

convert -size 320x180 'xc:rgb(220,30,30)' "$scratch/red.png"
convert -size 320x180 'xc:rgb(30,40,220)' "$scratch/blue.png"
printf '%s\r\n' "$scratch/red.png" "$scratch/blue.png" > "$scratch/Holiday.lst"
mkdir -p "$scratch/home"
HOME=$scratch/home XDG_DATA_HOME= QT_QPA_PLATFORM=xcb "$build/vistamare" "$scratch/Holiday.lst" \
  >"$scratch/out.txt" 2>&1 &
pid=$!

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
for _ in $(seq 1 100); do
  sleep 0.2
  kill -0 "$pid" 2>/dev/null || { cat "$scratch/out.txt"; fail "the program ended"; }
  window=$(xdotool search --onlyvisible --name '^View$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] || continue
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" = "$screen_w" ] && [ "$HEIGHT" = "$screen_h" ] || continue
  # The middle of the screen shows one of the pictures: red or blue, not a grey or black stage.
  colour=$(import -silent -window root -crop "1x1+$((screen_w / 2))+$((screen_h / 2))" txt:- |
           sed -n '2s/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p')
  read -r r g b <<<"$colour"
  [ -n "$b" ] || continue
  if { [ "$r" -gt 180 ] && [ "$b" -lt 80 ]; } || { [ "$b" -gt 180 ] && [ "$r" -lt 80 ]; }; then
    echo "PASS: the play list plays full screen (${WIDTH}x${HEIGHT}), showing rgb($r,$g,$b)"
    exit 0
  fi
done
fail "no full-screen show with a picture on it within 20 s (last colour: ${colour:-none})"
