#!/usr/bin/env bash
# Fresh machine to a running game: installs dependencies, builds, runs stackfall.
# Arguments go to the game (see: scripts/run-game.sh --help). Without arguments it opens
# the game's window when there is a display, and otherwise runs headless and writes a
# picture of the player's view (the game says where).
# The configure and build logs are shown only when they fail, so the game's own lines come first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
quiet() {
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "run-game: '$*' failed" >&2
    exit 1
  fi
}
quiet cmake --preset release
quiet cmake --build --preset release -j "$(nproc)" --target stackfall
rm -f "$log"
trap - EXIT
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/app/stackfall --window
  fi
  echo "run-game: no display; running headless for 10 s and drawing the player's view off-screen" >&2
  exec build/release/app/stackfall --screenshot stackfall-view.png --at 10
fi
exec build/release/app/stackfall "$@"
