/*
 * Runs the block levels: it switches sections on and off around the player, changes levels, feeds
 * the undo store and puts everything back for a new run. Creation sets up the store's initial map,
 * which resets, mass changes and block setup then read. Teleports lead to streaming after a short
 * wait, and ball reports go to the store as recent sections. A full restart fades the view, resets
 * blocks, counters and enemies, then moves the player to the start and signals the timer, keys and
 * shield. Delayed work runs in routines, so objects are held by handles and tested again on use.
 */
#include "game/gameplay/towers/NestedTowerHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/LevelClock.h"
#include "game/core/state/LevelEnding.h"
#include "game/core/state/LevelGates.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/enemies/AmbushPixieAI.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/enemies/GiantZombie_AI.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/keys/KeyUnlockShield.h"
#include "game/gameplay/keys/SpawnKeys.h"
#include "game/gameplay/pickups/Pickup.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "game/gameplay/towers/WakeOnCollisionExit.h"

namespace game {

using engine::Vector3;

// Raised by DelayedReset only; a plain ResetBlockPositions raises OnClearWarnings but leaves the
// timer alone.
engine::Static<engine::Event<>> NestedTowerHandler::OnTimerReset;
engine::Static<engine::Event<>> NestedTowerHandler::OnClearWarnings;

void NestedTowerHandler::Reflect(engine::TypeBuilder<NestedTowerHandler>& t) {
  t.Field("LevelParents", &NestedTowerHandler::LevelParents)
      .Method("DelayReset", &NestedTowerHandler::DelayReset)
      .Method("RegisterSnapshot", &NestedTowerHandler::RegisterSnapshot);
}

namespace {

bool IsCube(const engine::GameObject* go) { return go->name().find("Cube") != std::string::npos; }

// Passes a null parent through as null, so a scene without the player object simply leaves
// GameOver and YouWin empty.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- creation

void NestedTowerHandler::OnCreate() {
  // Until ChangeLevel picks a level, the block parent is the handler's whole hierarchy, and
  // snapshots are registered for that.
  BlockParent = transform();
  m_undoSystem = gameObject()->GetComponent<UndoSystem>();
  // Has to come before the block loop at the end of this method, which walks the store's
  // initialMap.
  if (UndoSystem* store = m_undoSystem.get())
    store->SetUpInitialMap(transform());
  else
    engine::Log::Error("NestedTowerHandler \"" + gameObject()->name() + "\": no UndoSystem on its object");

  // The direct children of the level parents are the sections; streaming switches each of them as
  // a whole.
  Structures.clear();
  for (auto& parent : LevelParents)
    if (engine::Transform* p = parent.get())
      for (engine::Transform* c : p->children()) Structures.emplace_back(c);

  Quarters.clear();
  for (Pickup* p : engine::FindObjectsOfType<Pickup>()) Quarters.emplace_back(p);
  giantZombieAIs.clear();
  for (GiantZombie_AI* g : engine::FindObjectsOfType<GiantZombie_AI>()) giantZombieAIs.emplace_back(g);

  Player = engine::GameObject::Find("PlayerController");
  GameOver = Child(Player.get(), "GameOverRing_Reduced");
  YouWin = Child(Player.get(), "YouWinRing_Reduced");
  CurrentLevel = 0;

  // Subscribed for the life of the handler: streamed-out sections are
  // inactive, and the handler must hear the teleport that brings them back.
  engine::Handle<NestedTowerHandler> self(this);
  // The callback holds a handle instead of the bare pointer, so a call that arrives after the
  // handler is gone finds none and does nothing.
  teleportToken_ = TeleportPoint::OnTeleported->Subscribe([self](TeleportPoint* p) {
    if (NestedTowerHandler* h = self.get()) h->TeleportPoint_OnTeleported(p);
  });

  if (UndoSystem* store = m_undoSystem.get())
    for (auto& block : store->initialMap.BlockTransforms) {
      engine::Transform* t = block.get();
      if (!t) continue;
      // Continuous detection keeps a fast block from passing through another between two physics
      // steps.
      if (auto* rb = t->gameObject()->GetComponent<engine::Rigidbody>())
        rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
      t->gameObject()->AddComponent<WakeOnCollisionExit>();
    }

  winObserver = engine::FindObjectOfType<LevelEnding>();
}

void NestedTowerHandler::OnEnable() {
  engine::Handle<NestedTowerHandler> self(this);
  // Unlike the teleport subscription, this one lasts only while the handler is enabled; OnDisable
  // gives the token back, so enabling again does not subscribe twice.
  agentToken_ = Ball::OnAgentCollided->Subscribe([self](const std::vector<SectionAgent*>& a) {
    if (NestedTowerHandler* h = self.get()) h->NestedTowerHandler_OnAgentCollided(a);
  });
}

void NestedTowerHandler::OnDisable() { Ball::OnAgentCollided->Unsubscribe(agentToken_); }

void NestedTowerHandler::OnDestroy() { TeleportPoint::OnTeleported->Unsubscribe(teleportToken_); }

void NestedTowerHandler::NestedTowerHandler_OnAgentCollided(const std::vector<SectionAgent*>& agent) {
  UndoSystem* store = m_undoSystem.get();
  if (!store) return;
  // The ball reports sections by its own interface; the store keeps tower
  // sections, repeats included.
  std::vector<ForceSleepingAgent*> sections;
  sections.reserve(agent.size());
  // The cast yields null for agents of another kind, and those are dropped; order and repeats of
  // the rest are kept.
  for (SectionAgent* a : agent)
    if (auto* s = dynamic_cast<ForceSleepingAgent*>(a)) sections.push_back(s);
  store->AddAgentsToRecent(sections);
}

// ---------------------------------------------------------------- per frame

void NestedTowerHandler::OnUpdate() {
  // Space restarts the level only while no LevelEnding is held and no end animation plays. The
  // observer is looked up at creation and again on a restart through ChangeLevel.
  if (!winObserver.get() && !LevelGates::PlayingEndAnimation && engine::Input::GetKeyDown(engine::KeyCode::Space))
    StartRoutine(DelayedReset());
  DataStorage* ds = DataStorage::instance.get().get();
  // massUpdated is a one-shot request: it is cleared here, so the new mass is passed on once and
  // not in every frame.
  if (ds && ds->massUpdated) {
    ds->massUpdated = false;
    if (UndoSystem* store = m_undoSystem.get())
      for (auto& a : store->initialMap.sectionAgents)
        if (ForceSleepingAgent* agent = a.get()) agent->ChangeBlockMass(ds->Block_Mass);
  }
}

// ---------------------------------------------------------------- streaming

float NestedTowerHandler::StreamRadius(Vector3 worldPosition) {
  // The radius depends on how far the point lies from the fixed spot (0, 0, -12). A point at (0,
  // 0, -2) is 10 away, and that 10 is compared with kFarPointDistance; a distance equal to it
  // already takes the far radius.
  const float d0 = Vector3::Distance(worldPosition, Vector3{0, 0, -12});
  return d0 < kFarPointDistance ? kNearRadius : kFarRadius;
}

void NestedTowerHandler::TeleportPoint_OnTeleported(TeleportPoint* point) {
  StartRoutine(DelayedPartisanSetting(engine::Handle<TeleportPoint>(point)));
}

engine::Routine NestedTowerHandler::DelayedPartisanSetting(engine::Handle<TeleportPoint> point) {
  co_await engine::WaitForSeconds(kStreamDelay);
  // A point destroyed during the wait has no position to stream around.
  TeleportPoint* p = point.get();
  if (!p) co_return;
  const Vector3 at = p->transform()->position();
  const float radius = StreamRadius(at);
  for (auto& s : Structures) {
    engine::Transform* section = s.get();
    if (!section) continue;
    engine::GameObject* go = section->gameObject();
    // A section exactly on the radius counts as outside and is switched off.
    if (Vector3::Distance(section->position(), at) < radius) {
      // Activation must come first, because ForceSleep returns at once on an inactive object and
      // would not collect the section's bodies.
      go->SetActive(true);
      if (auto* agent = go->GetComponent<ForceSleepingAgent>()) agent->ForceSleep();
    } else {
      go->SetActive(false);
    }
  }
}

// ---------------------------------------------------------------- resets

void NestedTowerHandler::ResetBlocksUI(bool playFade) {
  // The fade is only shown: the reset follows in the same call without waiting for it, unlike in
  // DelayedReset.
  if (playFade)
    if (CameraEffects* fx = CameraEffects::Instance.get().get()) fx->PlayEffect(CamEffect::BlackFade);
  ResetBlockPositions(true);
}

void NestedTowerHandler::DelayReset() { StartRoutine(DelayedReset()); }

// Position and rotation lists are read at the index of the transform list, so the map's three
// lists must have equal length and order.
void NestedTowerHandler::RestoreBlocks(const MapSnapshot& map) {
  DataStorage* ds = DataStorage::instance.get().get();
  for (size_t i = 0; i < map.BlockTransforms.size(); ++i) {
    engine::Transform* t = map.BlockTransforms[i].get();
    // Exact comparison: a block standing where it stood is left as it is,
    // rotation and velocity included, so an untouched tower is not disturbed.
    if (!t || t->position() == map.BlockPositions[i]) continue;
    t->SetPositionAndRotation(map.BlockPositions[i], map.BlockRotations[i]);
    engine::GameObject* go = t->gameObject();
    if (auto* rb = go->GetComponent<engine::Rigidbody>()) {
      // Writing a pose does not stop the body, so both velocities are cleared before it is put to
      // sleep.
      rb->SetVelocity(Vector3::zero());
      rb->SetAngularVelocity(Vector3::zero());
      // Asleep, as the level loads it: a tower put back awake settles again
      // under its own weight, and one of 20 blocks sank and leaned up to 2 cm
      // doing so. Anything that touches it still wakes it.
      rb->Sleep();
    }
    if (IsCube(go) && ds)
      if (auto* box = go->GetComponent<engine::BoxCollider>()) box->SetMaterial(ds->PreHit_PhyMat);
  }
}

// Does nothing when isFullReset is false. Otherwise counters, coins, giants and clocks are
// restored first and spawned enemies removed, then the blocks go back, and the agents and
// characters follow.
void NestedTowerHandler::ResetBlockPositions(bool isFullReset) {
  if (!isFullReset) return;
  UndoSystem* store = m_undoSystem.get();
  // The recorded undo steps belong to the run that ends here, so they are dropped before the
  // blocks return to the initial map.
  if (store) store->undoList.clear();
  DataStorage* ds = DataStorage::instance.get().get();
  if (ds) {
    ds->Undos = 10;
    ds->BadGuysRemaining = ds->BadGuysMaxValue;
    ds->GoodGuysRemaining = ds->GoodGuysMaxValue;
    ds->Coins = 500;
    ds->Balls = 25;
    ds->Lives = 3;
    ds->AmbushZombieBonus = 0;
  }
  // Works on the pickups gathered at creation, so anything spawned later is not switched on here.
  for (auto& q : Quarters)
    if (Pickup* p = q.get()) p->SetCoinActive(true);
  for (auto& g : giantZombieAIs)
    if (GiantZombie_AI* giant = g.get()) {
      giant->gameObject()->SetActive(true);
      giant->alive = true;
      giant->swiping = false;
      giant->EnableBehaviorTree(true);
    }
  for (AmbushPixieAI* p : engine::FindObjectsOfType<AmbushPixieAI>()) engine::Destroy(p->gameObject());
  for (AmbushZombie_AI* z : engine::FindObjectsOfType<AmbushZombie_AI>()) engine::Destroy(z->gameObject());
  // Hearts that belong to the map stay; the other hearts are removed.
  for (Pickup* p : engine::FindObjectsOfType<Pickup>())
    if (p->IsHeart && !p->IsMapHeart) engine::Destroy(p->gameObject());
  for (LevelClock* t : engine::FindObjectsOfType<LevelClock>()) t->SetPaused(false);
  OnClearWarnings->Raise();
  // Without a store there is no map to restore from: the counters and enemies are already reset,
  // while blocks, agents and characters stay as they are.
  if (!store) return;
  const MapSnapshot& map = store->initialMap;
  RestoreBlocks(map);
  for (auto& a : map.sectionAgents)
    if (ForceSleepingAgent* agent = a.get()) agent->ForceSleep();
  for (size_t i = 0; i < map.characters.size(); ++i)
    if (CharacterBehavior* c = map.characters[i].get()) {
      // knockedDown runs parallel to characters, and the flag is put back before RestorePedestal
      // is called on the same character.
      c->m_knockedDown = map.knockedDown[i];
      c->RestorePedestal();
    }
  if (ds) ds->AmbushZombieBonus = 0;
  StartRoutine(Settle(map));
}

// Takes the map by value: the routine goes on after its caller has returned, so its copy must live
// in the routine itself.
engine::Routine NestedTowerHandler::Settle(MapSnapshot map) {
  for (int pass = 0; pass < 10; ++pass) {
    for (auto& b : map.BlockTransforms) {
      engine::Transform* t = b.get();
      if (!t) continue;
      if (auto* rb = t->gameObject()->GetComponent<engine::Rigidbody>()) {
        // The damping multiplies up over the ten passes. With a factor of 0.5, a block at 2 m/s
        // would be at 1 after the first pass and near 0.002 after the tenth if nothing else acted
        // on it. Blocks struck during this time are slowed as well.
        rb->SetVelocity(rb->velocity() * settlePercentage);
        rb->SetAngularVelocity(rb->angularVelocity() * settlePercentage);
      }
    }
    // The first pass runs at once and the later ones follow at this interval, so the whole routine
    // lasts about 10 / numSettleUpdatesPerSecond seconds.
    co_await engine::WaitForSeconds(1.0f / numSettleUpdatesPerSecond);
  }
}

engine::Routine NestedTowerHandler::DelayedReset() {
  if (CameraEffects* fx = CameraEffects::Instance.get().get()) fx->PlayEffect(CamEffect::BlackFade);
  // Gives the fade 0.3 s before blocks and player jump to their starting places.
  co_await engine::WaitForSeconds(0.3f);
  ResetBlockPositions(true);
  // Comes after the reset, so the blocks are already back when the player is moved. If the object
  // or its TeleportPoint is missing, the move is skipped and the rest still runs.
  if (engine::GameObject* start = engine::GameObject::Find("TeleportStart"))
    if (auto* point = start->GetComponent<TeleportPoint>())
      point->TeleportToThis(PlayerController::RotationType::Recalibrate, false);
  LevelGates::PostReset_CanRotate = false;
  if (DataStorage* ds = DataStorage::instance.get().get()) ds->PostResetRotationBlocker();
  if (OnTimerReset->Count() > 0) OnTimerReset->Raise();
  // Keys, lock and shield reset themselves in their next frames.
  SpawnKeys::KeysDisabled = true;
  KeyUnlockShield::ResetUnlocks = true;
  // The rings were looked up at creation; a handle that found nothing is passed over.
  if (engine::GameObject* g = GameOver.get()) g->SetActive(false);
  if (engine::GameObject* y = YouWin.get()) y->SetActive(false);
  co_await engine::NextFrame();
}

// ---------------------------------------------------------------- levels and snapshots

void NestedTowerHandler::ChangeLevel(int id) {
  int level = id;
  // The restart id is no index: it moves the player to the start, looks up the LevelEnding anew
  // and then continues as level 0.
  if (id == kRestartLevel) {
    if (engine::GameObject* start = engine::GameObject::Find("TeleportStart"))
      if (auto* point = start->GetComponent<TeleportPoint>())
        point->TeleportToThis(PlayerController::RotationType::RotDefault, true);
    level = 0;
    winObserver = engine::FindObjectOfType<LevelEnding>();
  }
  // Checked before it is stored: a bad id must leave the current level as it was.
  if (level < 0 || level >= static_cast<int>(LevelParents.size())) {
    engine::Log::Error("Error attempting to switch level. " + std::to_string(id) + " is out of range!");
    return;
  }
  CurrentLevel = level;
  // RegisterSnapshot and ChangeMaterial both go by BlockParent, so it has to change together with
  // CurrentLevel.
  BlockParent = LevelParents[static_cast<size_t>(CurrentLevel)];
  for (size_t i = 0; i < LevelParents.size(); ++i) {
    engine::Transform* p = LevelParents[i].get();
    if (!p) continue;
    const int idx = static_cast<int>(i);
    // The level before the current one stays active too: at level 2, parents 1 and 2 are on and
    // the rest off. At level 0 the second test looks for -1, which no index matches.
    if (idx == CurrentLevel || idx == CurrentLevel - 1) {
      p->gameObject()->SetActive(true);
      for (ForceSleepingAgent* a : p->gameObject()->GetComponentsInChildren<ForceSleepingAgent>()) a->ForceSleep();
    } else {
      p->gameObject()->SetActive(false);
    }
  }
}

void NestedTowerHandler::RegisterSnapshot() {
  if (UndoSystem* store = m_undoSystem.get()) store->RegisterSnapshot(BlockParent.get());
}

void NestedTowerHandler::ChangeMaterial(const MapSnapshot& map, engine::Transform* parent,
                                        const PhysicMaterialRef& mat) {
  // The parent only decides whether the call goes ahead; the cubes changed are those of the given
  // map, wherever they stand in the hierarchy.
  if (parent != BlockParent.get()) return;
  for (auto& b : map.BlockTransforms) {
    engine::Transform* t = b.get();
    if (!t || !IsCube(t->gameObject())) continue;
    if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider>()) box->SetMaterial(mat);
  }
}

}  // namespace game
