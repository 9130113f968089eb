/*
 * Passes a knock-out on to the pixie model's animator as the bool "WasShot", or logs one warning
 * when that animator is missing.
 */
#include "game/gameplay/enemies/FlyingPixie.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void FlyingPixie::Reflect(engine::TypeBuilder<FlyingPixie>& t) {
  t.Field("m_pathAnimator", &FlyingPixie::m_pathAnimator).Field("m_modelAnimator", &FlyingPixie::m_modelAnimator);
}

void FlyingPixie::OnDeath() {
  if (engine::anim::Animator* a = m_modelAnimator.get()) {
    a->SetBool("WasShot", true);
    return;
  }
  // OnDeath runs again at every knock-out, so the flag keeps the log to one line per component.
  if (warned_) return;
  warned_ = true;
  engine::Log::Warning("FlyingPixie on \"" + gameObject()->name() +
                       "\": no m_modelAnimator; the knock-out is not shown");
}

}  // namespace game
