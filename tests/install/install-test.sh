#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what a user gets: the program, its
# desktop entry and icon in the usual places, and an installed program that keeps its files in
# the user's data folder, never beside itself.
#   tests/install/install-test.sh <build folder>
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prefix/bin/vistamare" ] || fail "no program in $prefix/bin"
entry=$prefix/share/applications/vistamare.desktop
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Exec=vistamare %f' "$entry" || fail "the desktop entry does not start vistamare on a file"
grep -qx 'Icon=vistamare' "$entry" || fail "the desktop entry names no icon"
[ -f "$prefix/share/icons/hicolor/128x128/apps/vistamare.png" ] || fail "no icon"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"

# Open With: the entry offers itself for pictures and play lists, and the play-list type is
# known to the desktop: installed, registered, and recognised by its file name.
types=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' ')
for type in image/jpeg image/gif image/bmp image/png image/webp image/tiff \
            application/x-vistamare-playlist; do
  [[ " $types " == *" $type "* ]] || fail "the desktop entry does not open $type"
done
[ -f "$prefix/share/mime/packages/vistamare.xml" ] || fail "no play-list type in share/mime/packages"
grep -qx 'application/x-vistamare-playlist=vistamare.desktop;\?' \
  "$prefix/share/applications/mimeinfo.cache" || fail "the desktop's type cache was not brought up to date"
grep -q ':application/x-vistamare-playlist:\*\.lst$' "$prefix/share/mime/globs2" ||
  fail "the installed type database does not know .lst play lists"

# Started once, as from the desktop entry: the folders are made under the user's data folder.
home=$scratch/home
mkdir -p "$home"
HOME=$home XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/vistamare" >/dev/null 2>&1 || true
data=$home/.local/share/Vistamare/Vistamare
for folder in Settings Thumbs Playlists; do
  [ -d "$data/$folder" ] || fail "no $folder in $data"
  [ ! -e "$prefix/bin/$folder" ] || fail "$folder was made beside the installed program"
done
echo "PASS: installed into $prefix; files kept in ~/.local/share/Vistamare/Vistamare"
