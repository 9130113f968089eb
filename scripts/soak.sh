#!/usr/bin/env bash
# The long run with resets (bench/game/Soak.cpp), outside the test suite:
#   scripts/soak.sh [--asan] [soak_game options: --minutes 60 --round 36 --seed 1]
# Builds soak_game in the release preset (with --asan: the asan preset, whose
# benchmarks are otherwise off, and 10 minutes unless --minutes is given), runs
# it and exits with its code: 0 when every reset left the same object count and
# the resident memory grew less than 1 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
if [ "${1:-}" = "--asan" ]; then
  preset=asan
  shift
fi
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
if [ "$preset" = asan ]; then
  cmake --preset asan -DSTACKFALL_BUILD_BENCH=ON >/dev/null
  case " $* " in *" --minutes "*) ;; *) set -- --minutes 10 "$@" ;; esac
else
  cmake --preset release >/dev/null
fi
cmake --build --preset "$preset" -j "$jobs" --target soak_game >/dev/null
exec "build/$preset/bench/game/soak_game" "$@"
