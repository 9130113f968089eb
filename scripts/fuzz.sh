#!/usr/bin/env bash
# Builds the loaders' fuzz targets (the fuzz preset: clang, libFuzzer, ASan, UBSan)
# and runs each for a few seconds from its seed folders.
# Usage: scripts/fuzz.sh [seconds per target] [target...]   (5 s and every target by default)
# A crash stops the run; its input is kept in build/fuzz/artifacts/<target>/.
# Move it into fuzz/<target>/regressions/ with the fix, so every build's CTest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
jobs="${STACKFALL_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null || cmake --build --preset fuzz -j 1
out=build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for s in "$out"/fuzz_*.seeds; do targets+=("$(basename "$s" .seeds | sed 's/^fuzz_//')"); done
fi
status=0
for t in "${targets[@]}"; do
  work=$(mktemp -d)
  # The seeds are copied: the fuzzer adds what it finds to its first folder.
  mkdir -p "$work/corpus" "build/fuzz/artifacts/$t"
  while IFS= read -r seed; do
    [ -z "$seed" ] && continue
    if [ -d "$seed" ]; then find "$seed" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$work/corpus/" \;
    elif [ -f "$seed" ]; then cp "$seed" "$work/corpus/"; fi
  done < "$out/fuzz_$t.seeds"
  echo "fuzz $t: ${seconds} s from $(ls "$work/corpus" | wc -l) seeds"
  if ! ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0 "$out/fuzz_$t" "$work/corpus" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=0 \
      -artifact_prefix="build/fuzz/artifacts/$t/" > "$work/log" 2>&1; then
    tail -n 40 "$work/log"
    echo "fuzz $t: FAILED (input kept in build/fuzz/artifacts/$t/)"
    status=1
  fi
  rm -rf "$work"
done
exit $status
