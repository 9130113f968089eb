/*
 * Looks up the line renderer once at the start, then copies the world positions of two objects
 * into its two points each frame.
 */
#include "game/gameplay/props/Line.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void Line::OnStart() {
  line_ = engine::Handle<engine::render::LineRenderer>(GetComponent<engine::render::LineRenderer>());
  engine::render::LineRenderer* l = line_.get();
  if (!l) return;
  l->startWidth = kWidth;
  l->endWidth = kWidth;
  // OnUpdate writes points 0 and 1 without setting the count itself, so the two points must exist
  // before it runs.
  l->SetPositionCount(2);
}

void Line::OnUpdate() {
  engine::render::LineRenderer* l = line_.get();
  engine::GameObject* a = sceneObject1.get();
  engine::GameObject* b = sceneObject2.get();
  if (!l || !a || !b) return;
  l->SetPosition(0, a->transform()->position());
  l->SetPosition(1, b->transform()->position());
}

void Line::Reflect(engine::TypeBuilder<Line>& t) {
  t.Field("sceneObject1", &Line::sceneObject1).Field("sceneObject2", &Line::sceneObject2);
}

}  // namespace game
