#!/usr/bin/env bash
# Fails when clang-tidy's bug-finding checks (.clang-tidy) find something in src/, its headers
# included; run by CTest as "tidy" with the build's compile_commands.json. Two files at a time, as
# the machine has two cores. Usage: check-tidy.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cd "$(dirname "$0")/.."
root=$(pwd)
if [ ! -f "$build/compile_commands.json" ]; then
  echo "$build/compile_commands.json is missing: configure the build first."
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files 'src/*.cpp')
else
  mapfile -t files < <(find src -name '*.cpp' | sort)
fi
# The compiler's own count of the warnings it left unshown is noise; everything else is told.
printf '%s\n' "${files[@]}" |
  xargs -P2 -n4 clang-tidy -p "$build" --quiet --extra-arg=-w --header-filter="^$root/src/" \
    2> >(grep -v ' warnings\? generated\.$' >&2)
echo "clang-tidy found nothing in ${#files[@]} files of src/."
