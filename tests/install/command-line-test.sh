#!/usr/bin/env bash
# The program's own command line: --help and --version answer without a window or a display,
# an unknown option is refused with the usage, and a second start hands what it was given to the
# copy already running, which opens it, and ends without touching the program's files.
#   tests/install/command-line-test.sh <build folder>
set -euo pipefail
build=$1
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$scratch"' EXIT
program=$build/vistamare
export HOME=$scratch/home XDG_DATA_HOME=
mkdir -p "$HOME"

env -u DISPLAY QT_QPA_PLATFORM= "$program" --help >"$scratch/help.txt" ||
  fail "--help did not end with 0"
grep -q '^usage: vistamare' "$scratch/help.txt" || fail "--help printed no usage"
env -u DISPLAY QT_QPA_PLATFORM= "$program" --export-video --help >"$scratch/export-help.txt" ||
  fail "--export-video --help did not end with 0"
grep -q -- '--overwrite' "$scratch/export-help.txt" || fail "--export-video --help lists no options"
env -u DISPLAY QT_QPA_PLATFORM= "$program" --version >"$scratch/version.txt" ||
  fail "--version did not end with 0"
grep -Eq '^Vistamare [0-9]+\.[0-9]+' "$scratch/version.txt" || fail "--version printed no version"
set +e
env -u DISPLAY QT_QPA_PLATFORM= "$program" --bogus >/dev/null 2>"$scratch/bogus.txt"
status=$?
set -e
[ "$status" -eq 2 ] || fail "an unknown option ended with $status, not 2"
grep -q 'unknown option --bogus' "$scratch/bogus.txt" || fail "an unknown option was not named"
[ ! -e "$HOME/.local/share/Vistamare" ] || fail "answering the command line made the program's folders"

[ -n "${DISPLAY:-}" ] || fail "no X display for the running copy (run under xvfb-run)"
convert -size 320x180 'xc:rgb(220,30,30)' "$scratch/red.png"
printf '%s\r\n' "$scratch/red.png" > "$scratch/Holiday.lst"
QT_QPA_PLATFORM=xcb "$program" "$scratch" >"$scratch/first.txt" 2>&1 &
first=$!
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name '^Vistamare' >/dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Vistamare' >/dev/null 2>&1 || fail "the first copy showed no window"
settings=$HOME/.local/share/Vistamare/Vistamare/Settings
before=$(cd "$settings" && find . -type f -exec sha256sum {} + | sort)

QT_QPA_PLATFORM=xcb timeout 20 "$program" "$scratch/Holiday.lst" >"$scratch/second.txt" 2>&1 ||
  fail "the second start did not end at once with 0: $(cat "$scratch/second.txt")"
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^View$' >/dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --onlyvisible --name '^View$' >/dev/null 2>&1 ||
  fail "the running copy did not open the play list handed to it"
kill -0 "$first" 2>/dev/null || fail "the running copy ended"
after=$(cd "$settings" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "the second start changed the program's files"
echo "PASS: --help, --version and unknown options answered without a window; a second start handed its play list over"
