#!/usr/bin/env bash
# Holds the game's includes to its layers (docs/architecture.md, "Layers of the
# game"): engine/ includes no game code; game/core includes no gameplay or
# meshui header; game/meshui and game/gameplay do not include each other; a
# gameplay area includes only areas of a lower layer. Where a lower layer must
# reach a higher one it offers an interface or event that the higher one
# implements or subscribes to; an include that runs the other way fails here.
#
# The two lists below name the includes that are still tolerated against the
# rule, each with its reason. They only shrink: a line whose include is gone
# fails too, so the list cannot keep a stale pass.
#
# Usage: scripts/check-game-includes.sh [source root]
#        scripts/check-game-includes.sh --self-test
#          runs the check on a copy of the tree with one include injected per
#          rule and fails unless every one of them is refused.
set -euo pipefail

# Gameplay areas bottom to top; an area may include areas of a smaller number.
# Areas of one number do not include each other. A new area gets its line here
# and in docs/architecture.md before its first file lands.
layers=$(cat <<'ORDER'
props 0
pickups 1
balls 2
figures 3
teleport 4
keys 5
ai 6
enemies 7
towers 8
hud 9
ending 10
tutorial 11
debug 11
ORDER
)

# game/core -> game/gameplay includes still tolerated: none. Core reaches the
# areas through interfaces and events of its own (game/core/state/Level*.h,
# CountedFigure, CounterWarnings, the opening's in game/core/player).
core_allowed=$(cat <<'LIST'
LIST
)

# Area -> area includes still tolerated against the order. The enemies reach
# the lower areas through what those own (the figures their pixie through
# IReleasedPixie, teleport its zombies through IAmbushZombie), the gallery
# its human's pixie through CharacterBehavior::OnTutorialPixieReleased. None is
# tolerated; the list stays for the rare case that must wait, with its reason.
area_allowed=$(cat <<'LIST'
LIST
)

self_test() {
  local here tmp rc
  here="$(cd "$(dirname "$0")/.." && pwd)"
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' RETURN
  mkdir -p "$tmp/scripts"
  cp "$here/scripts/check-game-includes.sh" "$tmp/scripts/"
  cp -r "$here/game" "$here/engine" "$tmp/"
  if ! bash "$tmp/scripts/check-game-includes.sh" "$tmp" >/dev/null 2>"$tmp/err"; then
    echo "self-test: the unchanged tree fails:" >&2
    cat "$tmp/err" >&2
    return 1
  fi
  # One injected include per rule: file it goes into (made when missing) | the include.
  local cases
  cases=$(cat <<'CASES'
game/gameplay/props/AutoRotate.cpp|game/gameplay/tutorial/TutorialCardMenu.h
game/gameplay/pickups/Pickup.h|game/gameplay/balls/Ball.h
game/gameplay/towers/UndoSystem.cpp|game/gameplay/hud/timer.h
game/gameplay/debug/Probe.cpp|game/gameplay/tutorial/TutorialCardMenu.h
game/gameplay/newarea/Probe.cpp|game/gameplay/props/AutoRotate.h
game/core/state/DataStorage.cpp|game/gameplay/balls/Ball.h
game/core/input/Controls.h|game/meshui/PlyxMesh.h
game/gameplay/balls/Ball.cpp|game/meshui/PlyxCanvas.h
game/meshui/PlyxCanvas.cpp|game/gameplay/props/AutoRotate.h
engine/core/World.cpp|game/core/state/DataStorage.h
game/gameplay/props/AutoRotate.cpp|../balls/Ball.h
CASES
)
  local file inc status=0
  while IFS='|' read -r file inc; do
    mkdir -p "$(dirname "$tmp/$file")"
    touch "$tmp/$file"
    cp "$tmp/$file" "$tmp/saved"
    printf '#include "%s"\n' "$inc" >>"$tmp/$file"
    rc=0
    bash "$tmp/scripts/check-game-includes.sh" "$tmp" >/dev/null 2>"$tmp/err" || rc=$?
    if [ "$rc" -eq 0 ] || ! grep -qF -- "$inc" "$tmp/err"; then
      echo "self-test: $file -> $inc was not refused" >&2
      status=1
    fi
    if [ -s "$tmp/saved" ]; then cp "$tmp/saved" "$tmp/$file"; else rm -f "$tmp/$file"; fi
  done <<<"$cases"
  # A tolerated line whose include is gone must fail as well.
  sed -i 's|^area_allowed=$(cat <<.LIST.$|&\ngame/gameplay/props/AutoRotate.cpp -> game/gameplay/hud/timer.h|' \
    "$tmp/scripts/check-game-includes.sh"
  if bash "$tmp/scripts/check-game-includes.sh" "$tmp" >/dev/null 2>"$tmp/err" ||
     ! grep -qF "AutoRotate.cpp -> game/gameplay/hud/timer.h" "$tmp/err"; then
    echo "self-test: a stale tolerated line was not refused" >&2
    status=1
  fi
  [ "$status" -eq 0 ] && echo "self-test: every injected include was refused"
  return "$status"
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
  exit $?
fi

cd "${1:-$(dirname "$0")/..}"

# Every quoted include under engine/ and game/, as "file -> included path".
found=$(grep -rEo '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' engine game \
          --include='*.h' --include='*.cpp' --include='*.inl' 2>/dev/null |
        sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"/ -> \1/' | sort -u || true)

status=0
refuse() {
  echo "not allowed: $1 ($2)" >&2
  status=1
}

declare -A layer
while read -r area n; do layer[$area]=$n; done <<<"$layers"

tolerated_core=0
tolerated_area=0
while IFS= read -r line; do
  [ -z "$line" ] && continue
  src="${line%% -> *}"
  dst="${line#* -> }"
  case "$dst" in
    ../* | */../*)
      refuse "$line" "include by full path from the source root, so the layer check sees it"
      continue ;;
  esac
  case "$src" in
    engine/*)
      case "$dst" in game/*) refuse "$line" "engine/ never includes game code" ;; esac ;;
    game/core/*)
      case "$dst" in
        game/gameplay/*)
          if grep -qxF -- "$line" <<<"$core_allowed"; then
            tolerated_core=$((tolerated_core + 1))
          else
            refuse "$line" "game/core is below every gameplay area: declare an interface or event in game/core that the area implements or raises"
          fi ;;
        game/meshui/*)
          refuse "$line" "game/meshui stands above game/core: declare an interface in game/core that meshui implements" ;;
      esac ;;
    game/meshui/*)
      case "$dst" in game/gameplay/*) refuse "$line" "game/meshui and game/gameplay do not include each other" ;; esac ;;
    game/gameplay/*/*)
      src_area="${src#game/gameplay/}"
      src_area="${src_area%%/*}"
      src_layer="${layer[$src_area]:-}"
      if [ -z "$src_layer" ]; then
        refuse "$line" "area \"$src_area\" has no layer: add it to the order here and in docs/architecture.md"
        continue
      fi
      case "$dst" in
        game/meshui/*) refuse "$line" "game/gameplay and game/meshui do not include each other" ;;
        game/gameplay/*/*)
          dst_area="${dst#game/gameplay/}"
          dst_area="${dst_area%%/*}"
          [ "$dst_area" = "$src_area" ] && continue
          dst_layer="${layer[$dst_area]:-}"
          if [ -z "$dst_layer" ]; then
            refuse "$line" "area \"$dst_area\" has no layer: add it to the order here and in docs/architecture.md"
          elif [ "$dst_layer" -lt "$src_layer" ]; then
            :
          elif grep -qxF -- "$line" <<<"$area_allowed"; then
            tolerated_area=$((tolerated_area + 1))
          else
            refuse "$line" "$src_area (layer $src_layer) may include only lower areas, not $dst_area (layer $dst_layer): let $src_area own an interface or event that $dst_area implements or subscribes to"
          fi ;;
      esac ;;
  esac
done <<<"$found"

# A tolerated line must still be found: the lists only shrink.
for list in "$core_allowed" "$area_allowed"; do
  while IFS= read -r line; do
    [ -z "$line" ] && continue
    grep -qxF -- "$line" <<<"$found" || refuse "$line" "listed as tolerated but no longer in the code: remove its line from scripts/check-game-includes.sh"
  done <<<"$list"
done

if [ "$status" -eq 0 ]; then
  echo "game includes follow the layers; tolerated: $tolerated_core game/core -> game/gameplay, $tolerated_area area -> area"
fi
exit "$status"
