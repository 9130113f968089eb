#pragma once
// The towers' undo store, beside the tower handler: the baseline the resets
// restore (taken once, when the handler is created) and the list of undo
// snapshots. Nothing in play takes snapshots (UNDO_SYSTEM_ON is false), so
// the list stays empty and the section reports change nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/core/state/MapSnapshot.h"

namespace game {

class UndoSystem : public engine::Component {
 public:
  // Fields, in declaration order.
  /// The baseline: every block below the handler with its pose, the section
  /// agents and the figures (flags all false).
  MapSnapshot initialMap;
  /// Snapshots in the order taken; emptied by every reset.
  std::vector<MapSnapshot> undoList;

  /// Builds the baseline below blockParent into initialMap. Called once by the
  /// tower handler when it is created.
  void SetUpInitialMap(engine::Transform* blockParent);
  /// Appends a snapshot of the current state below blockParent.
  void RegisterSnapshot(engine::Transform* blockParent);
  /// Adds the agents the newest snapshot does not hold yet (in the order
  /// given); nothing without a snapshot. Safe inside Ball::OnAgentCollided.
  void AddAgentsToRecent(const std::vector<ForceSleepingAgent*>& agents);
  void AddAgentsToRecent(ForceSleepingAgent* agent);

  /// The number of blocks below parentObj (recursiveNum is not used).
  static int GetNumTransformsInChildObject(engine::Transform* parentObj, int recursiveNum = 0);
  /// Fills map.BlockTransforms in walk order below blockParent, up to its length.
  static void SetupTransforms(MapSnapshot& map, engine::Transform* blockParent);
  /// Fills from listIteratorStart below parentObj; returns the next free index.
  static int AddChildObjectsToTransformsList(MapSnapshot& map, engine::Transform* parentObj, int listIteratorStart);

 private:
  /// Blocks, agents, figures and poses below blockParent (snapshot fields aside).
  MapSnapshot Take(engine::Transform* blockParent, bool withAgents) const;
};

}  // namespace game
