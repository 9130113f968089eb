#!/usr/bin/env bash
# Installs every build and run dependency from Debian's packages (Debian 12).
# One line per step; the package manager's output goes to the setup log
# (scripts/steps.sh), shown only when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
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
if [ ${#missing[@]} -eq 0 ]; then
  echo "dependencies: all ${#packages[@]} packages are installed"
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
step "dependencies: updating the package lists" $SUDO apt-get update -qq
step "dependencies: installing ${#missing[@]} packages" \
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
