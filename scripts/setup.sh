#!/usr/bin/env bash
# Installs every package Korvanel needs that is missing (Debian/Ubuntu), then
# configures and builds it. Usage: scripts/setup.sh [BUILD_DIR [cmake options...]]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-wayland libcairo2-dev libfontconfig-dev libfreetype-dev libcups2-dev
  libharfbuzz-dev libharfbuzz-subset0 libdeflate-dev zlib1g-dev libfribidi-dev libxcb1-dev
  libxcb-xfixes0-dev
  libgtest-dev libgmock-dev googletest
  fonts-liberation fonts-dejavu-core fonts-noto-core fonts-wqy-microhei fonts-urw-base35
  xvfb xauth xdotool xclip x11-utils openbox wmctrl imagemagick weston
  poppler-utils qpdf cups cups-client cups-bsd cups-ipp-utils python3
  desktop-file-utils man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
