#!/usr/bin/env bash
# Every CTest name says which row of a table it runs, the same in every build:
# fails on a parameterised row named by its index ("Table/Gains.Follow/3": a
# suite without a name generator, see tests/support/TestNames.h) or by its
# printed bytes ("56-byte object <68-94 ...>", which hold pointers).
#
# Usage: scripts/check-test-names.sh <build dir>
#        scripts/check-test-names.sh --self-test
#          feeds the check a list with one name of each kind it must refuse
#          and one it must pass, and fails unless it tells them apart.
set -euo pipefail

# Reads "  Test  #12: <name>" lines (ctest -N) on stdin; prints the bad names.
bad_names() {
  sed -n 's/^ *Test *#[0-9]*: //p' | grep -E '/[0-9]+$|-byte object' || true
}

if [[ "${1:-}" == "--self-test" ]]; then
  sample=$'  Test   #1: Table/Gains.Follow/3\n  Test  #22: Cases/Rays.Hit/16-byte object <00-01>\n  Test #333: Table/Gains.Follow/Linear_5\n  Test #334: Plain.Test2'
  got=$(bad_names <<<"$sample")
  want=$'Table/Gains.Follow/3\nCases/Rays.Hit/16-byte object <00-01>'
  if [[ "$got" != "$want" ]]; then
    echo "check-test-names self-test: expected to refuse exactly"$'\n'"$want"$'\n'"but refused"$'\n'"$got" >&2
    exit 1
  fi
  echo "check-test-names self-test: both kinds refused, readable names passed"
  exit 0
fi

build="${1:?usage: check-test-names.sh <build dir> | --self-test}"
list=$(ctest -N --test-dir "$build")
total=$(grep -c '^ *Test *#' <<<"$list" || true)
if [[ "$total" == 0 ]]; then
  echo "check-test-names: ctest lists no tests in $build" >&2
  exit 1
fi
bad=$(bad_names <<<"$list")
if [[ -n "$bad" ]]; then
  echo "check-test-names: these tests are named by a row's index or bytes; give their" >&2
  echo "INSTANTIATE_TEST_SUITE_P a name generator (tests/support/TestNames.h):" >&2
  echo "$bad" >&2
  exit 1
fi
echo "check-test-names: every one of $total test names is readable"
