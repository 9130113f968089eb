/*
 * Keeps a test tower as three parallel lists of transforms, positions and rotations, filled once
 * at creation from the child "Cubes". Pressing Back, or calling the reflected reset, writes the
 * poses back, gives the cubes the pre-hit material and starts a timed wait that ends with the
 * post-hit material. An empty BlockParent marks a handler without a tower, and the update and
 * reset then do nothing.
 */
#include "game/gameplay/towers/BlockTowerHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/input/Controls.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"

namespace game {

void BlockTowerHandler::Reflect(engine::TypeBuilder<BlockTowerHandler>& t) {
  t.Method("ResetBlockPositions", &BlockTowerHandler::ResetBlockPositions);
}

namespace {
// Matches any name containing "Cube", so "Cubes" itself passes too; the box collider lookup at the
// callers decides whether it takes a material.
bool IsCube(const engine::Transform* t) { return t->gameObject()->name().find("Cube") != std::string::npos; }
}  // namespace

void BlockTowerHandler::Record(engine::Transform* t) {
  // The three lists grow together: index i must mean the same block in each, since the reset pairs
  // them by index.
  BlockTransforms.emplace_back(t);
  initialBlockPositions.push_back(t->position());
  initialBlockRotations.push_back(t->rotation());
  // The parent is recorded before its children, and an inactive child is left out with everything
  // below it.
  for (engine::Transform* c : t->children())
    if (c->gameObject()->activeSelf()) Record(c);
}

void BlockTowerHandler::OnCreate() {
  engine::Transform* cubes = transform()->Find("Cubes");
  if (!cubes) {
    engine::Log::Warning("BlockTowerHandler on \"" + gameObject()->name() + "\": no child \"Cubes\"; no tower");
    return;
  }
  // Set only once "Cubes" is found, because the other methods take an empty BlockParent to mean
  // there is no tower.
  BlockParent = cubes;
  Record(cubes);
  forceSleepHandler = cubes->gameObject()->GetComponent<ForceSleepingAgent>();
  if (!forceSleepHandler)
    engine::Log::Warning("BlockTowerHandler on \"" + gameObject()->name() +
                         "\": no ForceSleepingAgent on \"Cubes\"; a rebuild wakes nothing");
  playerControls = Controls::Instance.get();
  StartRoutine(Settle());
}

void BlockTowerHandler::OnUpdate() {
  if (!BlockParent) return;
  // Read each frame: the rig may choose its back end after the tower was made.
  playerControls = Controls::Instance.get();
  Controls* c = playerControls.get();
  // Only the Pressed state counts here, and without a live back end there is no rebuild.
  if (c && c->GetButtonState(ZelkButton::Back) == ButtonState::Pressed) ResetBlockPositions();
}

void BlockTowerHandler::ResetBlockPositions() {
  if (!BlockParent) return;
  DataStorage* ds = DataStorage::instance.get().get();
  // Runs in recorded order, parents first: moving a parent carries its children along, and each
  // child's own world pose is then written after it.
  for (size_t i = 0; i < BlockTransforms.size(); ++i) {
    engine::Transform* t = BlockTransforms[i].get();
    if (!t) continue;
    // Always, moved or not; velocities are left as they are.
    t->SetPositionAndRotation(initialBlockPositions[i], initialBlockRotations[i]);
    // Without the data storage the poses still go back, and only the materials stay as they are.
    if (ds && IsCube(t))
      if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider>()) box->SetMaterial(ds->PreHit_PhyMat);
  }
  StartRoutine(Settle());
  if (ForceSleepingAgent* agent = forceSleepHandler.get()) agent->ForceSleep();
}

void BlockTowerHandler::ChangeMaterial(engine::Transform* parent, const PhysicMaterialRef& mat) {
  // The null test matters when BlockParent has been destroyed: both sides would then be null and
  // compare equal.
  if (!parent || parent != BlockParent.get()) return;
  for (auto& h : BlockTransforms)
    if (engine::Transform* t = h.get(); t && IsCube(t))
      if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider>()) box->SetMaterial(mat);
}

// A rebuild within 3 s of another leaves two waits running; each ends by
// setting the post-hit material, as the tower was tuned.
engine::Routine BlockTowerHandler::Settle() {
  co_await engine::WaitForSeconds(PHYSICS_SETTLING_TIME);
  // Storage and tower are looked up after the wait, since either may have gone in those seconds.
  if (DataStorage* ds = DataStorage::instance.get().get()) ChangeMaterial(BlockParent.get(), ds->PostHit_PhyMat);
}

}  // namespace game
