#!/usr/bin/env bash
# Fails when clang-tidy's bug-finding checks (.clang-tidy) find something in src/, its headers
# included; run by CTest as "tidy" with the build's compile_commands.json. Usage:
# check-tidy.sh BUILD_DIR
#
# clang-tidy reads each file as the build compiles it. The library is compiled a batch of files at
# a time (VISTAMARE_UNITY), and each batch is checked as one: Qt's headers, most of what a check
# walks, are read once for a dozen files instead of once a file. The findings are the same, for
# the header filter reports what is found in every file a batch includes. A file of src/ that no
# batch and no compile command names is checked on its own. Two at a time, as the machine has two
# cores.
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

# What clang-tidy is run on: the batches and files compiled, then any file of src/ left over.
mapfile -t units < <(python3 - "$build" "$root" "${files[@]}" <<'PY'
import json, os, re, sys

build, root, files = sys.argv[1], sys.argv[2], sys.argv[3:]
wanted = {os.path.join(root, f) for f in files}
covered, units = set(), []
with open(os.path.join(build, "compile_commands.json")) as commands:
    entries = json.load(commands)
for entry in entries:
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path in wanted and path not in covered:
        covered.add(path)
        units.append(path)
    elif "/vistamare_core.dir/Unity/" in path:
        with open(path) as batch:
            included = set(re.findall(r'^#include "(.+\.cpp)"', batch.read(), re.M)) & wanted
        if included:
            covered |= included
            units.append(path)
units += sorted(wanted - covered)
print("\n".join(units))
PY
)

# The compiler's own count of the warnings it left unshown is noise; everything else is told.
printf '%s\n' "${units[@]}" |
  xargs -P2 -n1 clang-tidy -p "$build" --quiet --extra-arg=-w --header-filter="^$root/src/" \
    2> >(grep -v ' warnings\? generated\.$' >&2)
echo "clang-tidy found nothing in ${#files[@]} files of src/ (${#units[@]} runs)."
