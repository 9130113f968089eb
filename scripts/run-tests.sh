#!/usr/bin/env bash
# Fresh machine to test results: installs dependencies, builds, runs the whole suite.
# Usage: scripts/run-tests.sh [preset]   (debug by default; asan for sanitizers)
# One line per step; the output of each goes to build/setup.log, and a failed
# step shows the log's last lines.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
source scripts/steps.sh
bash scripts/install-deps.sh
step "configuring ($preset)" cmake --preset "$preset"
step "building ($preset)" cmake --build --preset "$preset" -j "$(nproc)"
step "testing ($preset)" ctest --preset "$preset" -j "$(nproc)"
grep -E "tests passed|tests failed" "$steps_log" | tail -n 1
