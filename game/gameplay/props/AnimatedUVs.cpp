/*
 * Waits for a delayed call to set a flag, then adds one offset step each time the timer reaches
 * frameRate. Until that flag is set the late update returns at once, so neither the timer nor the
 * offset moves.
 */
#include "game/gameplay/props/AnimatedUVs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/props/MaterialSlot.h"

namespace game {

namespace {
constexpr float kStartDelay = 2.0f;
}  // namespace

void AnimatedUVs::OnStart() { Invoke(&AnimatedUVs::StartUpdate, kStartDelay); }

void AnimatedUVs::OnLateUpdate() {
  if (!update_) return;
  timer_ += engine::Time::DeltaTime();
  if (engine::Time::Reached(timer_, frameRate)) {
    // Time past the threshold is dropped, so a long frame gives one step at most.
    timer_ = 0.0f;
    uvOffset_ += uvAnimationRate;
  }
  auto* r = GetComponent<engine::render::Renderer>();
  if (!r || !r->enabled()) return;
  // Written on each frame, not just on a step, so a renderer switched back on shows the current
  // offset.
  if (engine::render::Material* m = props::OwnMaterialAt(r, materialIndex)) m->SetTextureOffset(textureName, uvOffset_);
}

void AnimatedUVs::Reflect(engine::TypeBuilder<AnimatedUVs>& t) {
  t.Field("materialIndex", &AnimatedUVs::materialIndex)
      .Field("frameRate", &AnimatedUVs::frameRate)
      .Field("uvAnimationRate", &AnimatedUVs::uvAnimationRate)
      .Field("textureName", &AnimatedUVs::textureName)
      .Method("StartUpdate", &AnimatedUVs::StartUpdate);
}

}  // namespace game
