#!/usr/bin/env bash
# The includes that run from game/core into game/gameplay. The game is one
# library (the game state and the rig know gameplay types), but each such
# include is a decision: this list names every one, and any include not on it
# fails the check. Add a line here, in the same change, when a new one is meant.
# Usage: scripts/check-game-includes.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

allowed=$(cat <<'LIST'
game/core/input/PointerRaycast.cpp -> game/gameplay/teleport/TeleportPoint.h
game/core/player/PlayerController.cpp -> game/gameplay/teleport/TeleportPoint.h
game/core/player/PlayerController.cpp -> game/gameplay/tutorial/TutorialCardMenu.h
game/core/player/PlayerOpening.cpp -> game/gameplay/balls/Ball.h
game/core/player/PlayerOpening.cpp -> game/gameplay/balls/BallLauncher.h
game/core/player/PlayerOpening.cpp -> game/gameplay/hud/timer.h
game/core/player/PlayerOpening.cpp -> game/gameplay/pickups/Pickup.h
game/core/player/PlayerOpening.cpp -> game/gameplay/teleport/TeleportPoint.h
game/core/player/PlayerOpening.cpp -> game/gameplay/tutorial/GalleryTutorial.h
game/core/player/PlayerOpening.cpp -> game/gameplay/tutorial/TutorialCardMenu.h
game/core/state/DataStorage.cpp -> game/gameplay/ending/TeleportWinObserver.h
game/core/state/DataStorage.cpp -> game/gameplay/figures/CharacterBehavior.h
game/core/state/DataStorage.cpp -> game/gameplay/hud/BallLivesWarningManager.h
game/core/state/DataStorage.cpp -> game/gameplay/teleport/TeleportPoint.h
LIST
)

found=$(grep -rEo '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/gameplay/[^"]+"' game/core \
          --include='*.h' --include='*.cpp' --include='*.inl' 2>/dev/null |
        sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"/ -> \1/' | sort -u || true)

status=0
while IFS= read -r line; do
  [ -z "$line" ] && continue
  if ! grep -qxF -- "$line" <<<"$allowed"; then
    echo "not allowed: $line (game/core includes game/gameplay; list it in scripts/check-game-includes.sh if it is meant)" >&2
    status=1
  fi
done <<<"$found"
[ "$status" -eq 0 ] && echo "game/core -> game/gameplay includes: $(grep -c . <<<"$found" || true), all listed"
exit "$status"
