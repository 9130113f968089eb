#!/usr/bin/env bash
# Fresh machine to a running game: installs dependencies, builds, runs stackfall.
# Arguments go to the game (see: scripts/run-game.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >&2
cmake --build --preset release -j "$(nproc)" --target stackfall >&2
exec build/release/app/stackfall "$@"
