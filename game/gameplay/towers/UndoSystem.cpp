/*
 * Walks the block hierarchy into MapSnapshot records, one for the baseline and one for each undo
 * entry. Take does the shared work: it counts the blocks, sizes the arrays, fills them in a second
 * walk and reads each pose. Both walks must use the same IsBlock test, so that one index names the
 * same block in transforms, positions and rotations. RegisterSnapshot adds the counters and
 * knock-down flags, and AddAgentsToRecent supplies the agents later.
 */
#include "game/gameplay/towers/UndoSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"

namespace game {
namespace {

// A child is a block when it is tagged so or is a leaf; blocks are not
// descended into. Active and inactive children alike: a section streamed out
// still belongs to the baseline. A figure is taken whole: its parts (body
// mesh, pedestal) are leaves, and restoring them one by one would put them
// back on the tower while the figure itself lay where it fell.
bool IsBlock(const engine::Transform* t) {
  const engine::GameObject* go = t->gameObject();
  return go->CompareTag("PhysicsObject") || t->childCount() == 0 || go->GetComponent<CharacterBehavior>() != nullptr;
}

}  // namespace

int UndoSystem::GetNumTransformsInChildObject(engine::Transform* parentObj, int /*recursiveNum*/) {
  if (!parentObj) return 0;
  int n = 0;
  // A parent holding one tagged block with three leaves and one untagged group of two leaves gives
  // 1 + 2 = 3.
  for (engine::Transform* c : parentObj->children()) n += IsBlock(c) ? 1 : GetNumTransformsInChildObject(c);
  return n;
}

int UndoSystem::AddChildObjectsToTransformsList(MapSnapshot& map, engine::Transform* parentObj, int listIteratorStart) {
  int i = listIteratorStart;
  const int length = static_cast<int>(map.BlockTransforms.size());
  // The index runs on through the recursion: from 0, a block followed by a group of two leaves
  // fills 0, 1 and 2 and returns 3. The length test ends the walk at a full array, so a map that
  // was not sized first receives nothing.
  for (int c = 0; parentObj && c < parentObj->childCount() && i < length; ++c) {
    engine::Transform* child = parentObj->GetChild(c);
    if (IsBlock(child))
      map.BlockTransforms[static_cast<size_t>(i++)] = child;
    else
      i = AddChildObjectsToTransformsList(map, child, i);
  }
  return i;
}

void UndoSystem::SetupTransforms(MapSnapshot& map, engine::Transform* blockParent) {
  AddChildObjectsToTransformsList(map, blockParent, 0);
}

MapSnapshot UndoSystem::Take(engine::Transform* blockParent, bool withAgents) const {
  MapSnapshot map;
  const auto n = static_cast<size_t>(GetNumTransformsInChildObject(blockParent));
  map.BlockTransforms.resize(n);
  map.BlockPositions.resize(n);
  map.BlockRotations.resize(n);
  // Agents and figures are searched from this object, not from blockParent, so a different parent
  // changes only the blocks.
  if (withAgents)
    for (ForceSleepingAgent* a : gameObject()->GetComponentsInChildren<ForceSleepingAgent>())
      map.sectionAgents.emplace_back(a);
  for (CharacterBehavior* c : gameObject()->GetComponentsInChildren<CharacterBehavior>())
    map.characters.emplace_back(c);
  map.knockedDown.assign(map.characters.size(), false);
  SetupTransforms(map, blockParent);
  for (size_t i = 0; i < n; ++i)
    if (engine::Transform* t = map.BlockTransforms[i].get()) {
      map.BlockPositions[i] = t->position();
      map.BlockRotations[i] = t->rotation();
    }
  return map;
}

void UndoSystem::SetUpInitialMap(engine::Transform* blockParent) { initialMap = Take(blockParent, true); }

void UndoSystem::RegisterSnapshot(engine::Transform* blockParent) {
  // Taken without agents: the entry starts with none and gains them through AddAgentsToRecent.
  MapSnapshot map = Take(blockParent, false);
  map.PlayerTeleposition = TeleportPoint::LastTeleport.get();
  if (DataStorage* ds = DataStorage::instance.get().get()) {
    map.BadGuysRemaining = ds->BadGuysRemaining;
    map.GoodGuysRemaining = ds->GoodGuysRemaining;
    map.Coins = ds->Coins;
    map.Lives = ds->Lives;
    map.Balls = ds->Balls;
  }
  // Take has already sized the flags to match the figures; a figure whose handle is empty keeps
  // false.
  for (size_t i = 0; i < map.characters.size(); ++i)
    if (CharacterBehavior* c = map.characters[i].get()) map.knockedDown[i] = c->m_knockedDown;
  undoList.push_back(std::move(map));
}

void UndoSystem::AddAgentsToRecent(const std::vector<ForceSleepingAgent*>& agents) {
  if (undoList.empty()) return;
  MapSnapshot& recent = undoList.back();
  for (ForceSleepingAgent* a : agents) {
    if (!a) continue;
    // The test runs against the list as it grows, so an agent given twice in one call is still
    // added once.
    const bool held = std::any_of(recent.sectionAgents.begin(), recent.sectionAgents.end(),
                                  [a](const engine::Handle<ForceSleepingAgent>& h) { return h.get() == a; });
    if (!held) recent.sectionAgents.emplace_back(a);
  }
}

void UndoSystem::AddAgentsToRecent(ForceSleepingAgent* agent) {
  AddAgentsToRecent(std::vector<ForceSleepingAgent*>{agent});
}

}  // namespace game
