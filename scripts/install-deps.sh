#!/usr/bin/env bash
# Installs every build and run dependency from Debian's packages (Debian 12).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format-14
  libglm-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libopenal-dev libsndfile1-dev libsdl2-dev libepoxy-dev
  libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri librecast-dev libstb-dev
  fonts-dejavu-core libssl-dev python3 xvfb python3-xlib libcli11-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
