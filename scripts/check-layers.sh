#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. From low to high:
# common; platform, pictures and audio; widgets; browser; playlist, organise and finder; music; viewer;
# export; shell; app. A lower layer tells a higher one by signals or by a small interface the
# higher one implements, and shell/ connects them. Run by CTest as "layers".
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A rank=([common]=0 [platform]=1 [pictures]=1 [audio]=1
                 [widgets]=2 [browser]=3 [playlist]=4
                 [organise]=4 [finder]=4 [music]=5 [viewer]=6 [export]=7 [shell]=8 [app]=9)
failed=0
for file in */*.cpp */*.h; do
  folder=${file%%/*}
  [ -n "${rank[$folder]:-}" ] || { echo "$file: its folder $folder has no place in the layers"; failed=1; continue; }
  while IFS= read -r included; do
    target=${included%%/*}
    [ "$target" = "$folder" ] && continue
    [ -n "${rank[$target]:-}" ] || continue
    if [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      echo "$file includes $included: $target/ is not below $folder/"
      failed=1
    fi
  done < <(sed -n 's/^#include "\([a-z]*\/[^"]*\)".*/\1/p' "$file")
done
[ "$failed" -eq 0 ] && echo "Every include runs down the layers."
exit "$failed"
