/*
 * When a player rig arrives, walks the authored spawn points, keeps those inside the head's view
 * cone and rolls a die for each one kept. A winning roll creates the template at that point and
 * tells its IAmbushZombie whom to chase and to jump. Setup faults end the call or skip the point,
 * and each kind is logged once per handler.
 */
#include "game/gameplay/teleport/TrapTeleportHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/player/PlayerController.h"
#include "game/gameplay/teleport/IAmbushZombie.h"

namespace game {

namespace {
// Each value is its own bit, so one int remembers every kind already reported.
enum Warned { kNoRig = 1, kNoHead = 2, kNoSpawnPoint = 4, kNoTemplate = 8 };
}  // namespace

void TrapTeleportHandler::Reflect(engine::TypeBuilder<TrapTeleportHandler>& t) {
  t.Field("SpawnPoints", &TrapTeleportHandler::SpawnPoints)
      .Field("AmbushZombieTemplate", &TrapTeleportHandler::AmbushZombieTemplate)
      .Field("ViewThreshold", &TrapTeleportHandler::ViewThreshold)
      .Field("ambushChance", &TrapTeleportHandler::ambushChance);
}

void TrapTeleportHandler::WarnOnce(int what, const std::string& text) {
  // With warned_ at 5 (no rig, no spawn point), kNoHead gives 5 & 2 = 0, so it logs and warned_
  // becomes 7.
  if (warned_ & what) return;
  warned_ |= what;
  engine::Log::Warning("TrapTeleportHandler \"" + gameObject()->name() + "\": " + text);
}

void TrapTeleportHandler::TriggerTrap(engine::Transform* playerTransform) {
  PlayerController* pc = playerTransform ? playerTransform->gameObject()->GetComponent<PlayerController>() : nullptr;
  if (!pc) {
    WarnOnce(kNoRig, "no player rig with a PlayerController; the trap does not spring");
    return;
  }
  engine::Transform* head = pc->E();
  if (!head) {
    WarnOnce(kNoHead, "the player rig has no head camera; the trap does not spring");
    return;
  }
  for (size_t i = 0; i < SpawnPoints.size(); ++i) {
    engine::Transform* s = SpawnPoints[i].get();
    if (!s) {
      // All indices share one bit, so only the first missing point found is named in the log.
      WarnOnce(kNoSpawnPoint, "SpawnPoints[" + std::to_string(i) + "] is missing; skipped");
      continue;
    }
    // The full head direction against the direction from the trap point.
    const engine::Vector3 u = (s->position() - transform()->position()).normalized();
    // At 0.2 the cone reaches about 78 degrees to each side of the gaze; a dot product equal to
    // the threshold is still out of view.
    if (engine::Vector3::Dot(head->forward(), u) <= ViewThreshold) continue;
    // Each point rolls for itself, so one trap can send several zombies. An ambushChance of 0
    // fires every time, 6 or more never.
    if (engine::Random::Range(0, 6) >= ambushChance) SpawnZombie(s, playerTransform);
  }
}

void TrapTeleportHandler::SpawnZombie(engine::Transform* position, engine::Transform* playerTransform) {
  if (!AmbushZombieTemplate) {
    WarnOnce(kNoTemplate, "AmbushZombieTemplate is not set; no zombie comes");
    return;
  }
  engine::GameObject* go = engine::Instantiate(AmbushZombieTemplate, position->position(), position->rotation());
  // A template without IAmbushZombie still leaves its object in the world, but it gets no player
  // and no jump.
  if (auto* z = go ? go->GetComponent<IAmbushZombie>() : nullptr) {
    z->SetPlayer(playerTransform);
    z->Jump();
  }
}

}  // namespace game
