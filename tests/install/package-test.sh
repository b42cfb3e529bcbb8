#!/usr/bin/env bash
# The Debian package that "make package" makes, checked as apt would install it but unpacked into
# a scratch folder: the files where a desktop looks for them and nothing else (no cache of the
# desktop's, which the system's triggers make), dependencies found from the program's libraries,
# a desktop entry and metainfo that their validators accept, a manual page for every option, and
# a program that starts from where the package puts it.
#   tests/install/package-test.sh <build folder>
set -euo pipefail
build=$1
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Made afresh beside the test, so that the build folder and its own package stay as they were.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.txt" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.txt")"
packages=("$scratch"/out/vistamare_*_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no vistamare_VERSION_ARCH.deb made"
deb=${packages[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vistamare ] || fail "the package is not named vistamare"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
depends=$(field Depends)
# The libraries come from dpkg-shlibdeps; the plugins the program loads at run time are named.
for needed in libqt6widgets6 libmpv2 libavcodec59 libssl3 qt6-qpa-plugins \
              qt6-image-formats-plugins xdg-utils; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
expected=$(cat <<'EOF'
usr/bin/vistamare
usr/share/applications/vistamare.desktop
usr/share/doc/vistamare/changelog.gz
usr/share/doc/vistamare/copyright
usr/share/icons/hicolor/128x128/apps/vistamare.png
usr/share/icons/hicolor/16x16/apps/vistamare.png
usr/share/icons/hicolor/256x256/apps/vistamare.png
usr/share/icons/hicolor/32x32/apps/vistamare.png
usr/share/icons/hicolor/48x48/apps/vistamare.png
usr/share/icons/hicolor/64x64/apps/vistamare.png
usr/share/man/man1/vistamare.1.gz
usr/share/metainfo/vistamare.metainfo.xml
usr/share/mime/packages/vistamare.xml
EOF
)
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
  fail "the package holds other files than expected:$(diff <(echo "$expected") <(echo "$actual"))"

program=$root/usr/bin/vistamare
[ -x "$program" ] || fail "the program is not executable"
file -b "$program" | grep -q ', stripped' || fail "the program keeps its debugging symbols"
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/vistamare.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is $(file -b "$icon")"
done

entry=$root/usr/share/applications/vistamare.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=vistamare %f' "$entry" || fail "the desktop entry does not start vistamare on a file"
grep -qx 'Icon=vistamare' "$entry" || fail "the desktop entry names another icon"
grep -q 'application/x-vistamare-playlist' "$entry" || fail "the desktop entry does not open play lists"
grep -q '<glob pattern="\*\.lst"/>' "$root/usr/share/mime/packages/vistamare.xml" ||
  fail "the play-list type does not claim .lst files"

metainfo=$root/usr/share/metainfo/vistamare.metainfo.xml
# The id is the desktop entry's (vistamare), not a reversed domain name: renaming the entry would
# break every Open With choice a user has made, so that one warning is told, not failed on.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" \
  >"$scratch/appstream.txt" 2>&1 || fail "the metainfo is not valid: $(cat "$scratch/appstream.txt")"
grep -q '<id>vistamare</id>' "$metainfo" || fail "the metainfo's id is not the desktop entry's"
grep -q '<launchable type="desktop-id">vistamare.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"

manual=$root/usr/share/man/man1/vistamare.1.gz
gzip -t "$manual" || fail "the manual page is not gzip"
# Read with roff's escaped hyphens as the reader sees them.
page=$(zcat "$manual" | sed 's/\\-/-/g')
grep -q '^\.TH VISTAMARE 1 ' <<<"$page" || fail "the manual page has no title for section 1"
# Every option the program names in its usage is in the manual, with the folder it keeps files in.
options=$( ( "$program" --help; "$program" --export-video 2>&1 || true ) |
           grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "the program printed no options"
for option in $options; do
  grep -qF -- "$option" <<<"$page" || fail "the manual page does not tell of $option"
done
grep -q 'local/share/Vistamare/Vistamare' <<<"$page" || fail "the manual page does not say where files are kept"

zcat "$root/usr/share/doc/vistamare/changelog.gz" | head -n1 |
  grep -q "^vistamare ($(field Version)) " || fail "the changelog is not of this version"

# Started where the package puts it, with the system's libraries, as the installed program.
version=$(env -u DISPLAY QT_QPA_PLATFORM= HOME="$scratch/home" "$program" --version) ||
  fail "the unpacked program did not start"
[ "$version" = "Vistamare $(field Version)" ] || fail "the program says \"$version\", the package $(field Version)"
echo "PASS: $(basename "$deb") holds the program, its desktop entry, icons, metainfo and manual page; $version"
