/*
 * Lets the opponent be put out of play by a ball and switched on or off by name through the
 * reflected SetPlaying. Both paths end in SetActive on the owning object, so the whole opponent
 * goes, not just this component.
 */
#include "game/gameplay/ai/Player_AI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/balls/Ball.h"

namespace game {

void Player_AI::Reflect(engine::TypeBuilder<Player_AI>& t) {
  t.Field("teleportCoolDown", &Player_AI::teleportCoolDown).Method("SetPlaying", &Player_AI::SetPlaying);
}

void Player_AI::OnCreate() {
  const int player = engine::LayerMask::NameToLayer("Player");
  // A negative index means the project has no such layer, and then there is nothing to leave.
  if (player >= 0 && gameObject()->layer() == player) {
    engine::Log::Warning("Player_AI on \"" + name() + "\": the opponent cannot stand on layer \"Player\" " +
                         "(balls ignore it, so none could switch it off); moved to \"Default\"");
    gameObject()->SetLayer(0);
  }
}

void Player_AI::OnCollisionEnter(const engine::Collision& c) {
  if (!c.collider || !c.collider->CompareTag("Ball")) return;
  Ball* ball = c.collider->GetComponent<Ball>();
  if (!ball) {
    // Contacts can repeat, so the flag limits this warning to one per component.
    if (!warnedNoBall_)
      engine::Log::Warning("Player_AI on \"" + name() + "\": a collider tagged \"Ball\" (\"" +
                           c.collider->gameObject()->name() + "\") carries no Ball; skipped");
    warnedNoBall_ = true;
    return;
  }
  // LaunchBall sets id 0 when its player argument is true, which includes balls from
  // Player_AI_Weapon; id 1 balls leave the opponent active.
  if (ball->playerID == 0) gameObject()->SetActive(false);
}

void Player_AI::SetPlaying(bool playing) { gameObject()->SetActive(playing); }

}  // namespace game
