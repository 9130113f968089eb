#pragma once
// The holder of a circling pixie: its path animator moves the pixie round its
// loop (nothing drives it from code), and the model's animator shows the
// knock-out. The contact relay on the model does the knock-out and the return
// 10 s later, and calls OnDeath (IKnockoutPixie) on the holder among its parents.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/gameplay/enemies/IVulnerableOwner.h"

namespace game {

class FlyingPixie : public engine::Component, public IKnockoutPixie {
 public:
  /// The circling path's animator; authored.
  engine::Handle<engine::anim::Animator> m_pathAnimator;
  /// The pixie model's animator; gets "WasShot"; authored.
  engine::Handle<engine::anim::Animator> m_modelAnimator;

  /// Sets "WasShot" true on m_modelAnimator (warns once without one). Called by
  /// the contact relay when a ball knocks the pixie out; safe at any time.
  void OnDeath() override;

  static void Reflect(engine::TypeBuilder<FlyingPixie>& t);

 private:
  bool warned_ = false;
};

}  // namespace game
