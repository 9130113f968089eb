#pragma once
// A copy of the level as the undo store keeps it: the baseline taken when the
// level loads and one snapshot per undo step. Plain record, no behaviour.
// References are handles, so a block or figure destroyed since the snapshot
// reads as none instead of dangling.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class TeleportPoint;
class ForceSleepingAgent;
class CharacterBehavior;

struct MapSnapshot {
  /// The point the player last teleported to (none in the baseline).
  engine::Handle<TeleportPoint> PlayerTeleposition;
  /// Every block of the tower set, in the undo store's order.
  std::vector<engine::Handle<engine::Transform>> BlockTransforms;
  /// The tower sections (empty in an undo snapshot).
  std::vector<engine::Handle<ForceSleepingAgent>> sectionAgents;
  /// World rotation of each block, same order as BlockTransforms.
  std::vector<engine::Quaternion> BlockRotations;
  /// World position of each block, same order.
  std::vector<engine::Vector3> BlockPositions;
  /// The figures of the tower set.
  std::vector<engine::Handle<CharacterBehavior>> characters;
  /// Each figure's knocked-down flag, same order as characters (all false in the baseline).
  std::vector<bool> knockedDown;
  // Copies of the counters (undo snapshots only).
  int BadGuysRemaining = 0;
  int GoodGuysRemaining = 0;
  int Coins = 0;
  int Balls = 0;
  int Lives = 0;
};

}  // namespace game
