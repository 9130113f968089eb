/*
 * Turns hover calls and Action presses into teleports, and arrivals into their consequences.
 * Hovering makes a point selectable, OnUpdate tests that, and an accepted press raises the static
 * OnTeleported event. The handler on the selected point goes on to Arrive, while the handlers on
 * the other points set their visibility. TeleportToThis and the start placement raise the same
 * event, so arrival has a single path. Delayed work runs in routines that read shared state such
 * as LastTeleport again after waiting, because another point may have been selected meanwhile.
 */
#include "game/gameplay/teleport/TeleportPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/core/state/LevelEnding.h"
#include "game/core/state/LevelGates.h"
#include "game/gameplay/balls/BallLauncher.h"
#include "game/gameplay/teleport/IAmbushZombie.h"
#include "game/gameplay/teleport/TrapTeleportHandler.h"

namespace game {

using engine::Vector3;

engine::Static<engine::Event<TeleportPoint*>> TeleportPoint::OnTeleported;
engine::Static<engine::Handle<TeleportPoint>> TeleportPoint::LastTeleport;
engine::Static<engine::Handle<PlayerController>> TeleportPoint::m_PlayerController;
engine::Static<std::vector<engine::Handle<TeleportPoint>>> TeleportPoint::allPoints_;

namespace {
// Half sizes: the full box is 1.2 wide, 0.2 high and 3 long, with its length along the spawn
// direction.
const Vector3 kSpawnBoxHalfExtents{0.6f, 0.1f, 1.5f};

// Without a DataStorage the game counts as not won.
bool WonGame() {
  DataStorage* ds = DataStorage::instance.get().get();
  return ds && ds->GameWon;
}
}  // namespace

void TeleportPoint::Reflect(engine::TypeBuilder<TeleportPoint>& b) {
  b.Base<PointerIOBJ>()
      .Field("disableObjects", &TeleportPoint::disableObjects)
      .Field("AmbushZombieTemplate", &TeleportPoint::AmbushZombieTemplate)
      .Field("TimeUntilAmbush", &TeleportPoint::TimeUntilAmbush)
      .Field("isTrap", &TeleportPoint::isTrap)
      .Field("isPaused", &TeleportPoint::isPaused);
}

// ---------------------------------------------------------------- lifecycle

void TeleportPoint::OnCreate() {
  PointerIOBJ::OnCreate();
  winObserver = GetComponent<LevelEnding>();
  // Registered at creation rather than at start, so ClearOtherGraces also reaches points that have
  // not started yet.
  allPoints_->emplace_back(this);
}

// The search by tag repeats on each call while the cached handle is empty, so a rig that appears
// late is still found. The result can be null, and callers must test it.
PlayerController* TeleportPoint::Player() {
  if (!m_PlayerController.get()) {
    if (engine::GameObject* p = engine::GameObject::FindWithTag("Player"))
      m_PlayerController = engine::Handle<PlayerController>(p->GetComponent<PlayerController>());
  }
  return m_PlayerController.get().get();
}

void TeleportPoint::OnStart() {
  Player();
  m_TrapHandler = GetComponent<TrapTeleportHandler>();
  // The handler holds a handle instead of a raw this, so a call that comes after the point is gone
  // does nothing.
  teleportToken_ = OnTeleported->Subscribe([h = engine::Handle<TeleportPoint>(this)](TeleportPoint* p) {
    if (TeleportPoint* self = h.get()) self->TeleportPoint_OnTeleported(p);
  });
  m_collider = GetComponent<engine::CapsuleCollider>();
  m_renderers.clear();
  for (auto* r : GetComponentsInChildren<engine::render::Renderer>()) m_renderers.emplace_back(r);
  m_particleSystem = GetComponentInChildren<engine::render::ParticleSystem>();
  // This comes last because the announcement below also reaches this point's own handler, which
  // needs the subscription, the trap handler, the collider and the renderers already in place.
  if (IsNamed("TeleportStart")) {
    if (PlayerController* pc = Player())
      pc->TeleportTo(transform()->position(), transform()->rotation(), PlayerController::RotationType::NoRot);
    else
      engine::Log::Error("TeleportPoint \"TeleportStart\": no PlayerController on an object tagged \"Player\"");
    OnTeleported->Raise(this);  // the start placement does not set LastTeleport
  }
}

void TeleportPoint::OnDestroy() {
  // A zero token means the point was destroyed before it started and never subscribed.
  if (teleportToken_) OnTeleported->Unsubscribe(teleportToken_);
  teleportToken_ = 0;
  std::erase_if(allPoints_.get(), [this](const engine::Handle<TeleportPoint>& h) { return !h || h.get() == this; });
}

bool TeleportPoint::IsNamed(const char* name) const { return gameObject()->name() == name; }

// ---------------------------------------------------------------- visibility

void TeleportPoint::SetShown(bool shown) {
  // With its collider off, a hidden point can no longer be found by the pointer.
  if (auto* c = m_collider.get()) c->SetEnabled(shown);
  for (auto& h : m_renderers)
    if (auto* r = h.get()) r->SetEnabled(shown);
  if (auto* ps = m_particleSystem.get()) {
    if (shown)
      ps->Play();
    else
      ps->Stop();
  }
}

// A missing collider or renderer counts as on, so a point with neither reports true. The particle
// system is not consulted.
bool TeleportPoint::IsShown() const {
  if (auto* c = m_collider.get(); c && !c->enabled()) return false;
  for (auto& h : m_renderers)
    if (auto* r = h.get(); r && !r->enabled()) return false;
  return true;
}

// ---------------------------------------------------------------- hover

// A press selects every point whose flag is set, so a point the pointer left
// moments ago must not compete with the one it rests on now.
void TeleportPoint::ClearOtherGraces() {
  for (auto& h : allPoints_.get())
    if (TeleportPoint* p = h.get(); p && p != this) p->currentlyActive = false;
}

void TeleportPoint::OnPointerEnter() {
  PointerIOBJ::OnPointerEnter();
  ClearOtherGraces();
  PointingAtTeleporter = true;
}

void TeleportPoint::OnPointerStay() {
  PointerIOBJ::OnPointerStay();
  ClearOtherGraces();
  PointingAtTeleporter = true;
}

// currentlyActive stays set here, so OnUpdate still accepts a press until the routine clears it.
void TeleportPoint::OnPointerExit() { StartRoutine(DelayBallShotPrevention()); }

// Each grace clears both flags when it ends, even if the pointer came back in
// the meantime: the next hover call sets them again.
engine::Routine TeleportPoint::DelayBallShotPrevention() {
  co_await engine::WaitForSeconds(kLeaveGrace);
  currentlyActive = false;
  PointingAtTeleporter = false;
}

// ---------------------------------------------------------------- selection

void TeleportPoint::OnUpdate() {
  if (LevelGates::PlayingEndAnimation || LevelGates::ShowingTutorialCard) return;
  // The press that closes the help card selects nothing either. Nor does a
  // press while the card may not be shown (the opening, an end view): the
  // Action that ends the gallery would otherwise also select a hovered point,
  // reopen the firing gate in the cutscene and start play off the start point.
  if (LevelGates::closedThisFrame || !LevelGates::CanShowTutorialCard || !currentlyActive) return;
  Controls* c = controls();
  if (!c || c->GetButtonState(ZelkButton::Action) != ButtonState::Pressed) return;

  // On the win path below, which returns before any announcement, this routine is what clears both
  // flags. On the normal path the announcement clears currentlyActive at once, and the routine
  // clears PointingAtTeleporter 0.4 s later.
  StartRoutine(DelayBallShotPrevention());
  const bool end = IsNamed("TeleportEnd");
  if (end && WonGame()) {
    // The ending keeps the launcher quiet itself; the gate is left alone.
    if (LevelEnding* w = winObserver.get()) w->HandleWin();
    return;
  }
  // The gate stays closed until DelayTeleMovement has moved the rig and opens it again.
  BallLauncher::CanFire = false;
  if (CameraEffects* fx = CameraEffects::Instance.get().get()) fx->PlayEffect(CamEffect::BlackFade);
  PlayerController* pc = Player();
  // Read before the move, so the sound plays where the player still stands; without a rig it plays
  // at the point.
  const Vector3 from = pc ? pc->transform()->position() : transform()->position();
  AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, from, 1.0f, end ? 0.2f : 0.0f, end ? -0.1f : 0.0f);
  OnTeleported->Raise(this);
  // The countdown that the announcement may have started compares LastTeleport with its own point.
  // It does so only after its idle period, and with a period above zero this line has run by then.
  LastTeleport = engine::Handle<TeleportPoint>(this);
  StartRoutine(DelayTeleMovement());
}

engine::Routine TeleportPoint::DelayTeleMovement() {
  co_await engine::WaitForSeconds(kMoveDelay);
  if (PlayerController* pc = Player())
    pc->TeleportTo(transform()->position(), transform()->rotation(), PlayerController::RotationType::NoRot);
  else
    engine::Log::Error("TeleportPoint \"" + gameObject()->name() + "\": no PlayerController to move");
  // Also reached when no rig was found, so a failed move does not leave the launcher blocked.
  BallLauncher::CanFire = true;
}

void TeleportPoint::TeleportToThis(PlayerController::RotationType rotType, bool /*isFullReset*/) {
  if (!(WonGame() && IsNamed("TeleportEnd"))) {
    if (PlayerController* pc = Player())
      pc->TeleportTo(transform()->position(), transform()->rotation(), rotType);
    else
      engine::Log::Error("TeleportPoint \"" + gameObject()->name() + "\": no PlayerController to place");
  }
  // Raised even when a won "TeleportEnd" skipped the move, because the win is handled in Arrive,
  // which runs from this event.
  OnTeleported->Raise(this);
  LastTeleport = engine::Handle<TeleportPoint>(this);
}

// ---------------------------------------------------------------- arrival

void TeleportPoint::TeleportPoint_OnTeleported(TeleportPoint* point) {
  // Cleared on every point, not just the selected one, so another selection needs a new hover call
  // first.
  currentlyActive = false;
  if (point != this) {
    if (!point) return;
    // Measured from point to point, not from the player, who has not moved yet when a press raises
    // the event. A point exactly at the limit is shown.
    const float d = Vector3::Distance(point->transform()->position(), transform()->position());
    SetShown(d <= Design_Constants::TELEPORT_PARTICLE_SHOW_DISTANCE);
    return;
  }
  Arrive();
}

void TeleportPoint::Arrive() {
  DataStorage* ds = DataStorage::instance.get().get();
  if (!disableObjects.empty() && ds) ds->DisableMapPieces(disableObjects);
  SetShown(false);  // the player stands on it
  PlayerController* pc = Player();
  // After a press this runs before the delayed move, so the transform handed over still reads the
  // old place at this moment. It is null without a rig.
  if (isTrap && m_TrapHandler) m_TrapHandler->TriggerTrap(pc ? pc->transform() : nullptr);
  // A trap handler rules out the countdown even when isTrap is false.
  if (!m_TrapHandler && !IsNamed("TeleportStart") && !IsNamed("TeleportEnd")) {
    const auto& idle = Design_Constants::AMBUSH_ZOMBIE_IDLE_TIMES.get();
    TimeUntilAmbush = engine::Random::Range(idle[0], idle[1]);
    // A countdown left from an earlier arrival is stopped first; otherwise coming back here would
    // leave two running side by side.
    StopRoutine(AmbushCountdownCo);
    AmbushCountdownCo = StartRoutine(AmbushCountdown());
  }
  // A press on a won end point never gets this far, since OnUpdate returns before announcing.
  // TeleportToThis does.
  if (IsNamed("TeleportEnd") && winObserver && WonGame()) winObserver->HandleWin();
}

// ---------------------------------------------------------------- ambush countdown

engine::Routine TeleportPoint::AmbushCountdown() {
  // The previous countdown may have left this false, which would end the new one at its first
  // test.
  ambushContinue_ = true;
  while (true) {
    if (!ambushContinue_) co_return;
    while (isPaused) co_await engine::NextFrame();
    // Ends the countdown instead of holding it; only another arrival here starts a new one.
    if (LevelGates::PlayingEndAnimation || LevelGates::ShowingTutorialCard) {
      ambushContinue_ = false;
      co_return;
    }
    // Nothing else is tested during a period: every shot seen restarts it.
    ambushSecondsLeft = TimeUntilAmbush;
    while (ambushSecondsLeft > 0.0f) {
      ambushSecondsLeft -= engine::Time::DeltaTime();
      if (BallLauncher::BallShotThisFrame) ambushSecondsLeft = TimeUntilAmbush;
      co_await engine::NextFrame();
    }
    const int draw = engine::Random::Range(0, 2);
    // The player has gone on to another point, so this one gives up, whatever was drawn.
    if (LastTeleport.get().get() != this) co_return;
    // A draw of 1 buys another full idle period; any other value goes on to the spawn tries.
    if (draw == 1) continue;
    ambushBoxHalfExtents = kSpawnBoxHalfExtents;
    while (true) {
      if (!ambushContinue_) {
        ambushBoxHalfExtents = Vector3::zero();
        co_return;
      }
      // A pause ends the countdown at this stage, whereas before a period it only holds it.
      if (LastTeleport.get().get() != this || LevelGates::PlayingEndAnimation || LevelGates::ShowingTutorialCard ||
          isPaused) {
        ambushContinue_ = false;
        co_return;
      }
      // After a success the routine still waits 0.2 s, then leaves through the test at the top of
      // the loop, which also zeroes the box.
      if (TrySpawnAmbush()) ambushContinue_ = false;
      co_await engine::WaitForSeconds(kSpawnRetry);
    }
  }
}

bool TeleportPoint::TrySpawnAmbush() {
  PlayerController* pc = Player();
  engine::Transform* head = pc ? pc->E() : nullptr;
  if (!head) return false;
  Vector3 f = head->forward();
  f.y = 0.0f;
  f = f.normalized();
  // A head looking straight up or down has no direction to spawn in; a zero
  // one would put the zombie under the player. The next try comes in 0.2 s.
  if (f == Vector3::zero()) return false;
  const Vector3 s = transform()->position() + Vector3(0.0f, -kAmbushDepth, 0.0f) +
                    f * Design_Constants::AMBUSH_ZOMBIE_DISTANCE_FROM_PLAYER;
  // The centre lies 0.5 above the spawn position and 0.75 ahead of it (0.5 x 1.5). Along f the box
  // therefore reaches from 0.75 behind that position to 2.25 beyond it.
  const Vector3 boxCentre = s + Vector3(0.0f, 0.5f, 0.0f) + f * (0.5f * kSpawnBoxHalfExtents.z);
  const int mask = engine::LayerMask::GetMask({"Default", "Environment"});
  // Anything solid on the two layers blocks the try, and the caller repeats it 0.2 s later with
  // the head's direction at that time. Trigger volumes do not block.
  if (engine::Physics::CheckBox(boxCentre, kSpawnBoxHalfExtents, engine::Quaternion::LookRotation(f), mask,
                                engine::QueryTriggerInteraction::Ignore))
    return false;
  if (!AmbushZombieTemplate) {
    if (!warnedNoTemplate_)
      engine::Log::Warning("TeleportPoint \"" + gameObject()->name() +
                           "\": AmbushZombieTemplate is not set; no ambush zombie comes here");
    warnedNoTemplate_ = true;
    // True although nothing was created: no later try could succeed, so the caller must stop
    // repeating.
    return true;
  }
  // The zombie turns about the vertical only, toward the player's head.
  Vector3 toHead = head->position() - s;
  toHead.y = 0.0f;
  engine::GameObject* go = engine::Instantiate(AmbushZombieTemplate, s, engine::Quaternion::LookRotation(toHead));
  // An instance without IAmbushZombie gets no calls, yet the try still counts as done, so no
  // second one is created.
  if (auto* z = go ? go->GetComponent<IAmbushZombie>() : nullptr) {
    z->SetPlayer(pc->transform());
    z->AttackNearby(pc->transform());
  }
  return true;
}

}  // namespace game
