#!/usr/bin/env bash
# The README's first command as a newcomer types it: `make run` builds the program alone (no
# test, no benchmark), says what it is doing, and starts the program in samples/; `make test`
# still builds everything. cmake and the program are stood in for by recorders, so nothing is
# built and no window opens.
#   tests/install/make-run-test.sh <source folder>
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/build"
log=$scratch/log
printf '#!/bin/sh\necho "cmake $*" >>"%s"\n' "$log" >"$scratch/bin/cmake"
printf '#!/bin/sh\necho "vistamare started in $(pwd)" >>"%s"\n' "$log" >"$scratch/build/vistamare"
chmod +x "$scratch/bin/cmake" "$scratch/build/vistamare"

fail() { echo "FAIL: $*"; [ -f "$log" ] && sed 's/^/  /' "$log"; exit 1; }

status=0
output=$(cd "$source" && PATH="$scratch/bin:$PATH" make --no-print-directory run BUILD="$scratch/build" 2>&1) ||
  status=$?
grep -q '^cmake --build ' "$log" || fail "make run built nothing"
if grep '^cmake --build ' "$log" | grep -vq -- '--target vistamare$'; then
  fail "make run builds more than the program"
fi
[ "$status" -eq 0 ] || fail "make run failed: $output"
[ "$(tail -n 1 "$log")" = "vistamare started in $(cd "$source/samples" && pwd)" ] ||
  fail "make run did not start the program in samples/ after building it"
# Each step is announced before it runs, the build and the start included.
[ "$(grep -c '^== ' <<<"$output")" -ge 3 ] || fail "make run does not say what it is doing: $output"

plan=$(cd "$source" && make --no-print-directory -n test BUILD="$scratch/build")
grep -qx "cmake --build $scratch/build" <<<"$plan" || fail "make test does not build everything"
grep -q 'scripts/run-tests.sh' <<<"$plan" || fail "make test runs no tests"
echo "PASS: make run builds only the program and starts it in samples/"
