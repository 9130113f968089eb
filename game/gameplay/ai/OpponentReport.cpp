/*
 * Gathers a snapshot of the AI opponent into JSON by reading live components, the variables of its
 * behaviour tree and the tree's TeleportStep task. Nothing in the game is changed. Keys that
 * depend on a tree, a target or a hop task are left out when that source is missing, so a reader
 * of the report must accept their absence.
 */
#include "game/gameplay/ai/OpponentReport.h"

#include <nlohmann/json.hpp>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/World.h"
#include "game/gameplay/ai/Player_AI.h"
#include "game/gameplay/ai/TeleportStep.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/figures/CharacterBehavior.h"

namespace game {

namespace {
nlohmann::json Vec(engine::Vector3 v) { return {v.x, v.y, v.z}; }
}  // namespace

void AddOpponentToReport(nlohmann::json& g) {
  Player_AI* ai = engine::FindObjectOfType<Player_AI>(true);
  if (!ai) {
    g["aiOpponent"] = nullptr;
    return;
  }
  nlohmann::json o;
  o["active"] = ai->gameObject()->activeInHierarchy();
  o["position"] = Vec(ai->transform()->position());
  o["teleportCoolDown"] = ai->teleportCoolDown;
  // Written first so the key exists even without a tree or target; targetDistance has no such
  // default.
  o["target"] = nullptr;
  if (auto* tree = ai->GetComponent<engine::bt::BehaviorTree>()) {
    if (auto* target = tree->GetVariable<engine::bt::SharedGameObject>("target"); target && target->value) {
      o["target"] = target->value->name();
      o["targetDistance"] =
          engine::Vector3::Distance(target->value->transform()->position(), ai->transform()->position());
    }
    if (auto* timer = tree->GetVariable<engine::bt::SharedFloat>("shotTimer")) o["shotTimer"] = timer->value;
    // Tasks are told apart by their run-time type; if a tree holds several TeleportStep tasks, the
    // last one's values remain.
    for (const auto& t : tree->instance().tasks())
      if (auto* step = dynamic_cast<const TeleportStep*>(t.get())) {
        o["holdsPath"] = step->holdsPath();
        o["currentWaypoint"] = step->currentWaypoint();
        o["hops"] = step->hops();
      }
  }
  int balls = 0;
  // The comparison adds 1 or 0; LaunchBall gives id 1 to balls launched with player false.
  for (Ball* b : engine::FindObjectsOfType<Ball>()) balls += b->playerID == 1;
  o["ballsInFlight"] = balls;
  int downs = 0;
  for (CharacterBehavior* c : engine::FindObjectsOfType<CharacterBehavior>(true))
    downs += c->m_knockedDown && c->lastBallPlayerID == 1;
  o["knockDowns"] = downs;
  g["aiOpponent"] = o;
}

}  // namespace game
