/*
 * Walks its own hierarchy once at creation and stores each transform with its world position and
 * rotation at the same index, so that a later call can write the poses back and hand a material to
 * the colliders.
 */
#include "game/gameplay/towers/NestedObjectHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

void NestedObjectHandler::Reflect(engine::TypeBuilder<NestedObjectHandler>& t) {
  // The cast picks the overload without arguments, as the bare name would be ambiguous.
  t.Method("ResetTransforms", static_cast<void (NestedObjectHandler::*)()>(&NestedObjectHandler::ResetTransforms));
}

void NestedObjectHandler::Record(engine::Transform* t) {
  blockTransforms.emplace_back(t);
  initialPositions.push_back(t->position());
  initialRotations.push_back(t->rotation());
  for (engine::Transform* c : t->children())
    if (c->gameObject()->activeSelf()) Record(c);
}

void NestedObjectHandler::OnCreate() { Record(transform()); }

void NestedObjectHandler::ResetTransforms() {
  // Parents come before their children in the list, so a child's world pose is written after its
  // parent has moved it. Destroyed transforms are skipped and the indices stay aligned.
  for (size_t i = 0; i < blockTransforms.size(); ++i)
    if (engine::Transform* t = blockTransforms[i].get())
      t->SetPositionAndRotation(initialPositions[i], initialRotations[i]);
}

void NestedObjectHandler::ResetTransforms(const PhysicMaterialRef& phyMat) {
  ResetTransforms();
  SetPhyMat_Blocks(phyMat);
}

void NestedObjectHandler::SetPhyMat_Blocks(const PhysicMaterialRef& phyMat) {
  for (auto& h : blockTransforms)
    if (engine::Transform* t = h.get())
      if (auto* c = t->gameObject()->GetComponent<engine::Collider>()) c->SetMaterial(phyMat);
}

}  // namespace game
