#!/usr/bin/env bash
# Fresh machine to a running game: installs dependencies, builds, runs stackfall.
# Arguments go to the game (see: scripts/run-game.sh --help). Without arguments it opens
# the game's window when there is a display, and otherwise runs headless and writes a
# picture of the player's view (the game says where).
# One line per setup step; the package manager's, configure and build output goes to
# build/setup.log and is shown only when a step fails, so the game's own lines come first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
bash scripts/install-deps.sh
step "configuring (release)" cmake --preset release
step "building the game" cmake --build --preset release -j "$(nproc)" --target stackfall
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/app/stackfall --window
  fi
  echo "run-game: no display; running headless for 10 s and drawing the player's view off-screen" >&2
  exec build/release/app/stackfall --screenshot stackfall-view.png --at 10
fi
exec build/release/app/stackfall "$@"
