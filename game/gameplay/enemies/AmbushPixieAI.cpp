/*
 * Flies one pixie as a small state machine stepped once per frame, with the phase held in three
 * flags: spawned, ascending and movementFinalized. OnCreate must run before Spawn, because it
 * captures the full size and shrinks the pixie; Spawn then fixes the ascent point and speed and
 * raises the flags. From there OnUpdate grows the pixie and moves it, and the movement step itself
 * flips the flags from rising to homing to passing. Stage reads the same flags back for reporting.
 */
#include "game/gameplay/enemies/AmbushPixieAI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/Design_Constants.h"
#include "game/core/state/LevelEvents.h"

namespace game {

using engine::Vector3;

const char* ToString(AmbushPixieStage s) {
  switch (s) {
    case AmbushPixieStage::Shrunken:
      return "shrunken";
    case AmbushPixieStage::Rising:
      return "rising";
    case AmbushPixieStage::Homing:
      return "homing";
    case AmbushPixieStage::Passing:
      return "passing";
  }
  // Reached only by a value outside the four enumerators, such as a cast integer.
  return "?";
}

void AmbushPixieAI::Reflect(engine::TypeBuilder<AmbushPixieAI>& t) {
  t.Field("initialAscentionLocation", &AmbushPixieAI::initialAscentionLocation)
      .Field("initialScaleAmount", &AmbushPixieAI::initialScaleAmount)
      .Field("shrunkenScaleAmount", &AmbushPixieAI::shrunkenScaleAmount)
      .Field("currentDirection", &AmbushPixieAI::currentDirection)
      .Field("moanAudioSource", &AmbushPixieAI::moanAudioSource)
      .Field("spawnAudioSource", &AmbushPixieAI::spawnAudioSource)
      .Field("flySpeed", &AmbushPixieAI::flySpeed)
      .Field("ascending", &AmbushPixieAI::ascending)
      .Field("spawned", &AmbushPixieAI::spawned)
      .Field("movementFinalized", &AmbushPixieAI::movementFinalized)
      .Field("tutorialPixie", &AmbushPixieAI::tutorialPixie)
      .Field("playing", &AmbushPixieAI::playing)
      .Field("removeOutsideFullMapBox", &AmbushPixieAI::removeOutsideFullMapBox);
}

// ---------------------------------------------------------------- creation

void AmbushPixieAI::OnCreate() {
  // The authored scale has to be read before the shrunken one is applied. In the reverse order the
  // tiny size would be kept as the full size and the pixie would never grow.
  initialScaleAmount = transform()->localScale();
  transform()->SetLocalScale(shrunkenScaleAmount);
  endingToken_ =
      LevelEvents::OnEndingDestroyManagement->Subscribe([this] { TeleportWinObserver_OnEndingDestroyManagement(); });
  subscribed_ = true;
  StartRoutine(ColliderDelay());
}

void AmbushPixieAI::OnDestroy() {
  // The subscribed lambda holds a bare this, so it must not stay registered once the component is
  // gone. The flag limits this to a component whose OnCreate did subscribe.
  if (subscribed_) LevelEvents::OnEndingDestroyManagement->Unsubscribe(endingToken_);
  subscribed_ = false;
}

// The pixie appears inside the falling figure's tower: its collider waits, so
// that the blocks around it do not catch it at once.
engine::Routine AmbushPixieAI::ColliderDelay() {
  engine::Handle<engine::Collider> collider = GetComponentInChildren<engine::Collider>(true);
  if (!collider) co_return;
  collider->SetEnabled(false);
  co_await engine::WaitForSeconds(kColliderDelay);
  // The handle is resolved again after the wait, since the collider may have been destroyed in the
  // meantime.
  if (engine::Collider* c = collider.get()) c->SetEnabled(true);
}

void AmbushPixieAI::Spawn(bool isTutorial) {
  auto* rig = engine::FindObjectOfType<PlayerController>();
  if (!rig) {
    // Nothing to rise toward or home in on: it stays where it was made.
    engine::Log::Warning("AmbushPixieAI on \"" + gameObject()->name() +
                         "\": no PlayerController in the scene; the pixie stays unspawned");
    return;
  }
  tutorialPixie = isTutorial;
  if (tutorialPixie) {
    initialScaleAmount = {0.35f, 0.35f, 0.35f};
    shrunkenScaleAmount = {0.05f, 0.05f, 0.05f};
    // Lifted before the position is read below, so distance, ascent point and speed are all
    // measured from the raised spot.
    transform()->SetPosition(transform()->position() + Vector3::up() * kTutorialLift);
  }
  if (engine::AudioSource* s = spawnAudioSource.get()) s->PlayDelayed(kSpawnSoundDelay);
  m_playerController = rig;
  const Vector3 at = transform()->position();
  const float d = Vector3::Distance(rig->transform()->position(), at);
  // A rig 50 m away gives a rise of 25 m and a speed of 5, raised to 8. At 150 m the rise of 75 m
  // is cut to 60 and the speed is 15.
  initialAscentionLocation = at + Vector3::up() * engine::Mathf::Clamp(0.5f * d, kMinRise, kMaxRise);
  flySpeed = engine::Mathf::Clamp(d / 10.0f, kMinFlySpeed, kMaxFlySpeed);
  ascending = true;
  spawned = !tutorialPixie;
}

void AmbushPixieAI::TeleportWinObserver_OnEndingDestroyManagement() { engine::Destroy(gameObject()); }

// ---------------------------------------------------------------- frame

void AmbushPixieAI::OnUpdate() {
  if (!spawned) return;
  HandleScale();
  HandlePathMovement();
}

void AmbushPixieAI::HandleScale() {
  engine::Transform* t = transform();
  const Vector3 s = t->localScale();
  const Vector3& full = initialScaleAmount;
  // Growth goes on only while all three axes are below full size; as soon as one is not, the scale
  // snaps to the exact full value. From 0.05 to 1 on each axis the vector distance is about 1.65,
  // so growing takes about a third of a second.
  if (s.x < full.x && s.y < full.y && s.z < full.z)
    t->SetLocalScale(Vector3::MoveTowards(s, full, kGrowRate * engine::Time::DeltaTime()));
  else
    t->SetLocalScale(full);
}

Vector3 AmbushPixieAI::RigPosition() const {
  // Without a rig the pixie's own position is returned. The homing distance is then 0, which
  // counts as having reached the player, so the pixie flies straight on and can still leave the
  // map.
  if (PlayerController* pc = m_playerController.get()) return pc->transform()->position();
  return transform()->position();
}

void AmbushPixieAI::HandlePathMovement() {
  engine::Transform* t = transform();
  const float dt = engine::Time::DeltaTime();
  Vector3 pos = t->position();
  const Vector3 rig = RigPosition();
  if (ascending) {
    if (Vector3::Distance(pos, initialAscentionLocation) <= kAscentReached)
      ascending = false;  // and home in from this very frame
    else
      currentDirection = (initialAscentionLocation - pos).normalized();
  }
  if (!ascending) {
    const float r = Vector3::Distance(rig, pos);
    // Once movementFinalized is set the distance no longer matters, so moving away from the player
    // again does not restart the homing.
    if (r > kReachedPlayer && !movementFinalized) {
      if (!playing && r < kMoanDistance) {
        playing = true;
        if (engine::AudioSource* m = moanAudioSource.get()) m->Play();
      }
      // Aimed half a metre below the rig's origin, so the pixie passes under the view.
      const Vector3 aim = (rig - Vector3::up() * 0.5f - pos).normalized();
      // At 60 frames per second this blends in about 12 percent of the aim per frame. While the
      // old direction and the aim differ, the blend is shorter than unit length, so the pixie
      // slows in sharp turns.
      currentDirection = Vector3::Lerp(currentDirection, aim, kTurnRate * dt);
    } else {
      // Reached the player: the direction no longer changes, it flies straight on.
      movementFinalized = true;
      if (tutorialPixie) currentDirection = Vector3::zero();
    }
  }
  // With a unit direction this moves flySpeed * dt metres: a speed of 20 at 60 frames per second
  // gives about 0.33 m per frame.
  pos = Vector3::Lerp(pos, pos + currentDirection, flySpeed * dt);
  t->SetPosition(pos);
  if (tutorialPixie)
    t->LookAt(rig);
  else if (currentDirection.sqrMagnitude() > 0.0f)
    t->SetRotation(engine::Quaternion::LookRotation(currentDirection));
  // Bounds count only after the pass has begun; a pixie that rises or homes outside the box is
  // kept.
  if (movementFinalized && OutsideMapBox(pos)) engine::Destroy(gameObject());
}

// Corner 0 must hold the lower value of each axis and corner 1 the higher. A point exactly on a
// face still counts as inside.
bool AmbushPixieAI::OutsideMapBox(Vector3 p) const {
  const auto& box = Design_Constants::MAP_BOUNDS.get();
  const Vector3 lo = box[0], hi = box[1];
  if (p.y < lo.y || p.x < lo.x || p.x > hi.x) return true;
  return removeOutsideFullMapBox && (p.y > hi.y || p.z < lo.z || p.z > hi.z);
}

AmbushPixieStage AmbushPixieAI::Stage() const {
  // Tested first because Spawn sets ascending for a gallery pixie too, which would otherwise be
  // reported as rising while it stands still.
  if (!spawned) return AmbushPixieStage::Shrunken;
  if (ascending) return AmbushPixieStage::Rising;
  return movementFinalized ? AmbushPixieStage::Passing : AmbushPixieStage::Homing;
}

}  // namespace game
