#!/usr/bin/env bash
# Installs everything Vistamare needs to build, run, test, benchmark and fuzz on Debian 12.
# Idempotent and quick when everything is already there: apt is only asked when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-image-formats-plugins
  libmpv-dev
  libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev
  libssl-dev libaubio-dev
  sox xvfb xauth x11-utils xdotool twm imagemagick fonts-dejavu-core
  python3 python3-xlib gdb
  python3-pyatspi at-spi2-core dbus-x11
  desktop-file-utils shared-mime-info xdg-utils
  dpkg-dev file appstream
  clang libclang-rt-14-dev clang-format clang-tidy
  libbenchmark-dev libvips-tools libimage-exiftool-perl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
