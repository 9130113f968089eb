#pragma once
// The trigger zone of the giant zombie's area: the giant and its dirt mound
// show only while the player stands inside it.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class GiantZombieSpawner : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<GiantZombieSpawner>& t);

  /// Authored: the dirt mound, shown with the giant.
  engine::Handle<engine::GameObject> ZDirtMound;
  /// Authored: the mound's animator; its "PlayerInRange" follows the player.
  engine::Handle<engine::anim::Animator> m_Animator;
  /// Authored: the giant.
  engine::Handle<engine::GameObject> ZombieObj;

  /// Hides the giant before the first frame.
  void OnStart() override;
  /// Only colliders of objects tagged "Player" count; contacts come after the physics step.
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Show(bool on);
};

}  // namespace game
