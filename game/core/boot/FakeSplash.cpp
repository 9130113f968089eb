#include "game/core/boot/FakeSplash.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

bool FakeSplash::HasAnimator() const { return anim.get() != nullptr; }

void FakeSplash::StartSplash() {
  finished = false;
  if (!HasAnimator())
    engine::Log::Error("FakeSplash on \"" + gameObject()->name() +
                       "\": anim is not set; the splash ends as soon as it starts");
  StartRoutine(Splash());
}

float FakeSplash::NormalizedTime() const {
  // Without an animator there is nothing to wait for.
  engine::anim::Animator* a = anim.get();
  return a ? a->GetCurrentStateInfo(0).normalizedTime : 1.0f;
}

engine::Routine FakeSplash::Splash() {
  co_await engine::WaitForSeconds(0.1f);
  co_await engine::WaitWhile([this] { return NormalizedTime() < kEndAt; });
  // The routine ends here; the splash has no other routine to stop.
  finished = true;
}

void FakeSplash::Reflect(engine::TypeBuilder<FakeSplash>& t) { t.Field("anim", &FakeSplash::anim); }

}  // namespace game
