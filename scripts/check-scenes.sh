#!/usr/bin/env bash
# The committed assets are what tools/make_scenes.py writes: regenerates them
# and fails when anything under assets/ differs from the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/make_scenes.py >/dev/null
python3 tools/make_pictures.py >/dev/null
changes=$(git status --porcelain -- assets)
if [ -n "$changes" ]; then
  echo "assets/ differs from what tools/make_scenes.py writes:"
  echo "$changes"
  git --no-pager diff --stat -- assets
  echo "run python3 tools/make_scenes.py and commit the result"
  exit 1
fi
echo "scenes: the committed assets match the generator"
