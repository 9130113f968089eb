#!/usr/bin/env bash
# The lines a change touches follow .clang-format (Debian's clang-format 14).
# Only changed lines are checked, so older code keeps its shape until someone
# touches it; the whole tree is formatted in commits of its own.
#
# Usage: scripts/check-format.sh [BASE]
#   BASE: the commit to compare the working tree with. Without it: the
#   previous commit (CI checks the commit it was given on a fresh clone of
#   main); a checkout with a single commit has nothing to compare and passes.
#   Before landing a branch: scripts/check-format.sh main
set -euo pipefail
cd "$(dirname "$0")/.."
tool=git-clang-format-14
binary=clang-format-14
if ! command -v "$tool" >/dev/null || ! command -v "$binary" >/dev/null; then
  echo "format: $tool and $binary are needed (Debian package clang-format-14; scripts/install-deps.sh installs it)" >&2
  exit 1
fi
base="${1:-}"
if [ -z "$base" ]; then
  if ! git rev-parse -q --verify HEAD~1 >/dev/null; then
    echo "format: no previous commit to compare with; nothing to check"
    exit 0
  fi
  base=HEAD~1
fi
base=$(git merge-base "$base" HEAD)
out=$("$tool" --binary "$(command -v "$binary")" --diff --extensions c,cc,cpp,h,hpp "$base" -- \
  engine game app tests bench fuzz 2>&1) || true
case "$out" in
  "" | "no modified files to format" | "clang-format did not modify any files")
    echo "format: the changed lines since $(git rev-parse --short "$base") follow .clang-format"
    exit 0 ;;
esac
echo "format: these changed lines do not follow .clang-format (apply with: $tool $base):" >&2
echo "$out" >&2
exit 1
