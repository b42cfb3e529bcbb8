#!/usr/bin/env bash
# A random user for MINUTES (default 5): clicks, drags, keys and menu choices on every window of
# the program, on a private Xvfb display with twm, in a sandbox of pictures, songs and play lists
# made here. Fails, with a line starting "monkey: FAIL", on a crash, an abort, a window that
# stops answering (MONKEY_STALL_SECONDS, 2), or a change to files outside the sandbox.
#   scripts/monkey.sh [MINUTES [SEED]]
#   SEED or MONKEY_SEED=N  replays the choices of an earlier run (printed at the start)
#   MONKEY_BUILD=DIR   the build folder holding the program (build)
#   MONKEY_GDB=0       runs the program without gdb (no backtrace on a crash)
#   MONKEY_KEEP=1      keeps the sandbox and the program's output afterwards
#
# The program runs on a copy of its executable inside the sandbox, so that the files it keeps
# beside itself stay there. It never reaches anything else: when run as root it runs as "nobody"
# in a private mount namespace where every file system except the sandbox and its home folder is
# read-only (the file commands act on any folder the monkey browses to). What must not change
# is checksummed before and after all the same.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
minutes=${1:-${MONKEY_MINUTES:-5}}
build=${MONKEY_BUILD:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
program=$build/vistamare
seed=${2:-${MONKEY_SEED:-$(((RANDOM << 15) | RANDOM))}}

fail() {
  echo "monkey: FAIL: $*"
  exit 1
}
[[ $minutes =~ ^[0-9]+([.][0-9]+)?$ ]] || fail "MINUTES must be a number, not \"$minutes\""
[[ $seed =~ ^[0-9]+$ ]] || fail "the seed must be a whole number, not \"$seed\""
[ -x "$program" ] || fail "no program at $program (build it: cmake --build build --target vistamare)"
for tool in Xvfb twm xauth mcookie setpriv /usr/bin/python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/install-deps.sh)"
done
/usr/bin/python3 -c 'import Xlib.ext.xtest' 2>/dev/null ||
  fail "python3-xlib is missing (bash scripts/install-deps.sh)"
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
echo "monkey: seed $seed, $minutes min (replay: scripts/monkey.sh $minutes $seed)"

# How the rest of the system is kept out of reach.
runner=()
confine=no
if [ "$(id -u)" -eq 0 ]; then
  runner=(setpriv --reuid=65534 --regid=65534 --clear-groups --no-new-privs)
  if unshare -m --propagation private true 2>/dev/null; then confine=root; fi
elif unshare -Urm true 2>/dev/null; then
  confine=user
else
  fail "cannot make the system read-only for the program (no mount namespace); not running"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vistamare-monkey.XXXXXX")
chmod 755 "$work"
sandbox=$work/sandbox
home=$work/home
xvfb_pid=
twm_pid=
status=1
cleanup() {
  if [ -n "$twm_pid" ]; then kill "$twm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ "${MONKEY_KEEP:-0}" = 1 ] || [ "$status" -ne 0 ]; then
    echo "monkey: sandbox and program output kept in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# ---- the sandbox: pictures, odd files, songs and play lists -----------------------------------
mkdir -p "$sandbox"/{app/Playlists,pictures/trip/day2,pictures/odd,music,run} "$home" "$work/bin"
cp "$program" "$sandbox/app/vistamare"
pictures=("$repo"/samples/*.jpg "$repo"/samples/*.gif "$repo"/samples/*.bmp)
cp "${pictures[@]:0:6}" "$sandbox/pictures/"
cp "${pictures[@]:6}" "$sandbox/pictures/trip/"
cp "${pictures[@]:0:3}" "$sandbox/pictures/trip/day2/"
cp "${pictures[0]}" "$sandbox/pictures/trip/day2/Été à la mer (1).jpg"
: >"$sandbox/pictures/odd/empty.jpg"
head -c 3000 "${pictures[0]}" >"$sandbox/pictures/odd/cut short.jpg"
echo "not a picture" >"$sandbox/pictures/odd/words.bmp"
cp "$repo/samples/sample12.bmp" "$sandbox/pictures/odd/really a bitmap.jpg"
cp "$repo"/samples/music/*.wav "$sandbox/music/"
head -c 5000 "${pictures[1]}" >"$sandbox/music/not a song.mp3"
: >"$sandbox/music/empty.wav"
songs=("$sandbox"/music/*.wav)
lines() { printf '%s\r\n' "$@"; }
p=$sandbox/pictures
lines "$p/sample01.jpg" "$p/sample02.jpg" "$p/trip/sample08.jpg" "$p/sample03.jpg" \
  "$p/trip/sample11.gif" "$p/trip/sample12.bmp" >"$sandbox/app/Playlists/holiday.lst"
lines "$p/sample04.jpg" "" "$p/gone.jpg" "$p/odd/cut short.jpg" "$p/odd/words.bmp" \
  "$p/odd/really a bitmap.jpg" >"$sandbox/app/Playlists/odd pictures.lst"
lines Yes " 2 " "${songs[0]}" " 0 " " 4 " "${songs[1]}" " 1 " " 5 " " 4 " EVEN \
  "$p/sample01.jpg" "$p/sample05.jpg" "$p/trip/sample09.jpg" "$p/sample06.jpg" " 1 " " 0 " \
  >"$sandbox/app/Playlists/with music.lst"
lines Yes " 3 " "${songs[0]}" " 0 " " 3 " "$sandbox/music/not a song.mp3" " 0 " " 2 " \
  "$sandbox/music/gone.wav" " 0 " " 9 " " 3 " "$p/sample02.jpg" " 0 " " 0.5 " \
  "$p/sample03.jpg" " 1 " " 0.25 " "$p/trip/day2/Été à la mer (1).jpg" " 7 " " 1 " " 0 " " 2 " \
  >"$sandbox/app/Playlists/timed.lst"
lines Yes " 99999 " "x" >"$sandbox/app/Playlists/cut short.lst"
cp "$sandbox"/app/Playlists/*.lst "$sandbox/pictures/"
# The monkey may delete the start folder itself: each start of the program finds it again.
mkdir "$work/pristine"
cp -r "$sandbox/pictures" "$sandbox/music" "$work/pristine/"
# The program's web site and e-mail links stay inside the sandbox.
printf '#!/bin/sh\necho "$*" >>"%s/opened-links.txt"\n' "$sandbox" >"$work/bin/xdg-open"
chmod 755 "$work/bin/xdg-open"
chmod -R a+rX "$work/bin"
if [ "$confine" != user ] && [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$sandbox" "$home"; fi
chmod 700 "$sandbox/run"

# ---- what must not change -----------------------------------------------------------------------
watched=("$home" "$repo/samples" "$program" "$work/bin"
         "${XDG_DATA_HOME:-$HOME/.local/share}/Vistamare" "${XDG_CONFIG_HOME:-$HOME/.config}/Vistamare")
# Deleting a picture moves it to the desktop's Trash, which may be in the home folder (made there
# when missing): the user's wish, not a stray write. So is a folder the monkey moved into the home
# folder with the program's Move commands, which reach it as the user's own folder: only the home
# folder's hidden files (settings, caches) are the program's to leave alone.
trash=$home/.local/share/Trash
snapshot() {
  local path
  for path in "${watched[@]}"; do
    if [ -e "$path" ]; then
      find "$path" -path "$trash" -prune -o -path "$home/[!.]*" -prune -o -path "$home/.local" \
        -o -path "$home/.local/share" -o -printf '%y %m %U %s %p\n' | LC_ALL=C sort
      find "$path" -path "$trash" -prune -o -path "$home/[!.]*" -prune -o -type f -print0 |
        LC_ALL=C sort -z | xargs -0 -r sha256sum
    else
      echo "absent $path"
    fi
  done
  # Without a mount namespace the shared temporary folders are the only other places "nobody"
  # may write to.
  if [ "$confine" = no ]; then
    find /tmp /var/tmp /dev/shm -maxdepth 3 -uid 65534 -not -path "$work*" 2>/dev/null |
      LC_ALL=C sort
  fi
}
snapshot >"$work/before"

# ---- a private X display with a window manager ------------------------------------------------
display=
for n in $(seq 90 190); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  touch "$work/xauth"
  xauth -q -f "$work/xauth" add ":$n" . "$(mcookie)"
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -auth "$work/xauth" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    display=:$n
    break
  fi
  xvfb_pid=
done
[ -n "$display" ] || fail "could not start Xvfb"
export DISPLAY=$display XAUTHORITY=$work/xauth
unset WAYLAND_DISPLAY
if [ "$(id -u)" -eq 0 ]; then chown 65534:65534 "$XAUTHORITY"; fi
# New windows are placed at once (twm asks the user to place each by hand otherwise).
printf 'RandomPlacement\nUsePPosition "on"\nNoGrabServer\n' >"$work/twmrc"
twm -f "$work/twmrc" >"$work/twm.log" 2>&1 &
twm_pid=$!

# ---- how the program is started, each time ------------------------------------------------------
debugger=()
if [ "${MONKEY_GDB:-1}" != 0 ] && command -v gdb >/dev/null; then
  debugger=(gdb -q -batch -nx -ex 'set pagination off' -ex 'set confirm off'
            -ex 'set debuginfod enabled off' -ex 'set disable-randomization off'
            -ex 'set startup-with-shell off' -ex 'handle all nostop noprint pass'
            -ex 'handle SIGSEGV SIGABRT SIGBUS SIGFPE SIGILL stop print nopass'
            -ex run -ex bt -ex 'thread apply all bt 20' --args)
fi
{
  echo '#!/usr/bin/env bash'
  echo 'set -e'
  # A password set by the monkey would lock out every later start.
  printf 'rm -f %q %q\n' "$sandbox/app/Settings/Settings.dat" "$sandbox/app/Settings/MasterPassword.dat"
  if [ "$confine" != no ]; then
    printf 'mount --bind %q %q\n' "$sandbox" "$sandbox" "$home" "$home"
    printf 'for mp in $(awk %q /proc/self/mountinfo | sort -u); do\n' '{ print $5 }'
    printf '  case $mp in %q|%q|/proc|/proc/*|/sys|/sys/*|/dev|/dev/pts) continue ;; esac\n' \
      "$sandbox" "$home"
    echo '  mount -o remount,bind,ro "$mp" 2>/dev/null || true'
    echo 'done'
    printf 'for probe in / %q; do\n' "$work"
    echo '  if touch "$probe/.monkey-probe" 2>/dev/null; then'
    echo '    rm -f "$probe/.monkey-probe"'
    echo '    echo "monkey: could not make $probe read-only; not starting the program"; exit 3'
    echo '  fi'
    echo 'done'
  fi
  printf 'for folder in pictures music; do\n'
  printf '  [ -d %q/"$folder" ] && continue\n' "$sandbox"
  printf '  cp -r %q/"$folder" %q/\n' "$work/pristine" "$sandbox"
  if [ "$(id -u)" -eq 0 ] && [ "$confine" != user ]; then
    printf '  chown -R 65534:65534 %q/"$folder"\n' "$sandbox"
  fi
  printf 'done\n'
  printf 'cd %q\n' "$sandbox/pictures"
  # The font library's cache is the toolkit's, not the program's: it goes to the sandbox.
  printf 'export HOME=%q XDG_RUNTIME_DIR=%q XDG_CACHE_HOME=%q PATH=%q QT_QPA_PLATFORM=xcb\n' \
    "$home" "$sandbox/run" "$sandbox/cache" "$work/bin:$PATH"
  echo 'unset DEBUGINFOD_URLS'
  if [ ${#debugger[@]} -gt 0 ]; then
    # LeakSanitizer cannot work under a debugger; a sanitized program still stops on a memory fault.
    echo 'export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0'
  fi
  printf 'exec'
  printf ' %q' "${runner[@]}" "${debugger[@]}" "$sandbox/app/vistamare"
  echo
} >"$work/confined.sh"
case $confine in
  root) launch=(unshare -m --propagation private bash "$work/confined.sh") ;;
  user) launch=(unshare -Urm bash "$work/confined.sh") ;;
  no) launch=(bash "$work/confined.sh") ;;
esac

# ---- the run -------------------------------------------------------------------------------------
driver=0
MONKEY_NAMES=$(ls "$sandbox/app/Playlists" "$sandbox/music" | grep -v -e ':$' -e '^$') &&
  export MONKEY_NAMES
/usr/bin/python3 "$repo/scripts/monkey.py" "$seed" "$seconds" "$work/program.log" -- \
  "${launch[@]}" || driver=$?

snapshot >"$work/after"
if ! diff -u "$work/before" "$work/after" >"$work/changes"; then
  echo "monkey: FAIL: files outside the sandbox changed (seed $seed):"
  cat "$work/changes"
  exit 1
fi
[ "$driver" -eq 0 ] || { echo "monkey: FAIL with seed $seed"; exit 1; }
status=0
echo "monkey: PASS, seed $seed, nothing outside the sandbox changed"
exit 0
