#!/usr/bin/env bash
# Fresh machine to a running game: installs dependencies, builds, runs stackfall.
# Arguments go to the game (see: scripts/run-game.sh --help).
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
exec build/release/app/stackfall "$@"
