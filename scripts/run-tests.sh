#!/usr/bin/env bash
# Fresh machine to test results: installs dependencies, builds, runs the whole suite.
# Usage: scripts/run-tests.sh [preset]   (debug by default; asan for sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
