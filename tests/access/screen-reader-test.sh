#!/usr/bin/env bash
# What a screen reader reads of the real program: started in a folder of pictures with its
# accessibility on, in a D-Bus session of its own on an X server, and read through AT-SPI by
# screen_reader.py. Skipped (status 77) only when the accessibility bus cannot be started.
#   tests/access/screen-reader-test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no X display (run under xvfb-run, as scripts/run-tests.sh does)"
command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (scripts/install-deps.sh)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  fail "python3-pyatspi is missing (scripts/install-deps.sh)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/pictures"
# Three pictures under names a listener tells apart.
names=(harbour.jpg lighthouse.jpg market.jpg)
for k in 0 1 2; do
  cp "$here/../../samples/sample0$((k + 1)).jpg" "$scratch/pictures/${names[$k]}"
done

export SCRATCH=$scratch BUILD=$build HERE=$here NAMES="${names[*]}"
set +e
timeout 150 dbus-run-session -- bash -c '
  set -u
  # The session bus starts the accessibility bus when it is first asked for its address.
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | tr -d " ")
  if [ -z "$address" ]; then
    echo "SKIP: the accessibility bus (at-spi2-core) cannot be started in this session"
    exit 77
  fi
  cd "$SCRATCH/pictures"
  HOME=$SCRATCH/home XDG_DATA_HOME= XDG_CONFIG_HOME= QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$BUILD/vistamare" "$SCRATCH/pictures" >"$SCRATCH/program.txt" 2>&1 &
  pid=$!
  /usr/bin/python3 "$HERE/screen_reader.py" "$pid" $NAMES
  status=$?
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ "$status" -ne 0 ]; then
    echo "--- the program said:"
    cat "$SCRATCH/program.txt"
  fi
  exit "$status"
'
status=$?
set -e
[ "$status" -eq 124 ] && fail "the check did not end within 150 s"
exit "$status"
