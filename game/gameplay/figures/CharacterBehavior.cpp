/*
 * Turns physics on a standing figure into score changes, sounds, particles and released pixies.
 * Collisions only record facts, the last ball's player and a hard-hit flag; OnLateUpdate consumes
 * them, runs the pedestal timer and tests for a fall. The first fall goes through KnockDown, which
 * branches by zombie, win figure or human and writes to DataStorage. The figure's object name
 * drives much of this, so renaming an object can change its count, voice and outcome.
 */
#include "game/gameplay/figures/CharacterBehavior.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/figures/IReleasedPixie.h"

namespace game {

using engine::Vector3;

namespace {
std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char cast
  // before it.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

void CharacterBehavior::Reflect(engine::TypeBuilder<CharacterBehavior>& b) {
  b.Field("m_Pedestal", &CharacterBehavior::m_Pedestal)
      .Field("OnDeathParticle", &CharacterBehavior::OnDeathParticle)
      .Field("ScoreboardParticle", &CharacterBehavior::ScoreboardParticle)
      .Field("YouWin", &CharacterBehavior::YouWin)
      .Field("m_pedestalRemovalTimer", &CharacterBehavior::m_pedestalRemovalTimer)
      .Field("m_mineralLevel", &CharacterBehavior::m_mineralLevel)
      .Field("m_HitEvent", &CharacterBehavior::m_HitEvent)
      .Field("m_knockedDown", &CharacterBehavior::m_knockedDown)
      .Field("m_tutorialToken", &CharacterBehavior::m_tutorialToken)
      .Field("AmTavul", &CharacterBehavior::AmTavul)
      .Field("lastBallPlayerID", &CharacterBehavior::lastBallPlayerID);
}

engine::Static<engine::Event<engine::GameObject*>> CharacterBehavior::OnTutorialPixieReleased;

void CharacterBehavior::OnCreate() {
  m_rigidbody = GetComponent<engine::Rigidbody>();
  // Read before the timer can switch the collider on; RestorePedestal puts this value back.
  if (auto* p = m_Pedestal.get()) pedestalAuthoredOn_ = p->enabled();
  const std::string& name = gameObject()->name();
  // An authored None stays None, while another level is settled by name: Copper on "Zombie_1"
  // becomes Zombie, Jade on "Good_1" becomes None.
  if (m_mineralLevel != CharacterMineralLevel::None)
    m_mineralLevel = Has(name, "Zombie") ? CharacterMineralLevel::Zombie : CharacterMineralLevel::None;
  // Gallery figures leave here with their class settled but uncounted, which matches the outcome
  // methods leaving the counters alone for them.
  if (m_tutorialToken) return;
  const bool zombie = Has(Lower(name), "zombie");
  // Zombie takes precedence, so a name holding both words is counted once, as a zombie.
  const bool human = !zombie && Has(name, "Good");
  if (!zombie && !human) return;
  DataStorage* ds = DataStorage::instance.get().get();
  if (!ds) {
    engine::Log::Warning("CharacterBehavior on \"" + name +
                         "\": no game state when the figure woke; it is not counted");
    return;
  }
  if (zombie)
    ds->BadGuysRemaining += 1;
  else
    ds->GoodGuysRemaining += 1;
}

// A hard hit leaves the pedestal on for good; without this a figure once hit
// hard would stand on it after every reset, steadier than the level built it.
void CharacterBehavior::RestorePedestal() {
  // Flag and timer both have to go: a flag left set would restart the timer in the next late
  // update and switch the pedestal on again.
  m_HitEvent = false;
  m_pedestalRemovalTimer = 0.0f;
  if (auto* p = m_Pedestal.get()) p->SetEnabled(pedestalAuthoredOn_);
}

void CharacterBehavior::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject;
  if (!other) return;
  const float speed = c.relativeVelocity.magnitude();
  if (other->CompareTag("BallReseter") && speed > 1.0f)
    AudioManager::PlayAtPosition(SFX_Type::SFX_Impact_Normal, transform()->position(), 0.15f, 0.0f, -0.2f);
  if (!other->CompareTag("Ball")) return;
  // The Ball is also looked for on parents, since the tagged object that hit may be a child of it.
  // Slow touches change lastBallPlayerID too; speed matters only for the pedestal.
  if (Ball* ball = other->GetComponentInParent<Ball>()) {
    lastBallPlayerID = ball->playerID;
    if (m_tutorialToken) ball->HandleDestroy();
  }
  // Just a flag, so several hard hits before the next late update start one timer. The win figure
  // is left out and gets no pedestal help.
  if (!AmTavul && speed > kHardHitSpeed) m_HitEvent = true;
}

void CharacterBehavior::OnLateUpdate() {
  if (m_HitEvent) {
    m_HitEvent = false;
    m_pedestalRemovalTimer = PEDESTAL_CHEAT_TIMER;
  }
  // Runs ahead of the m_knockedDown return, so a fallen figure's timer still finishes. The frame
  // that takes the hit already counts: at 0.1 s per frame, 0.28 falls to 0.18, 0.08, then below
  // zero, and the pedestal comes on in the third.
  if (m_pedestalRemovalTimer > 0.0f) {
    m_pedestalRemovalTimer -= engine::Time::DeltaTime();
    if (m_pedestalRemovalTimer <= 0.0f) {
      m_pedestalRemovalTimer = 0.0f;
      if (auto* p = m_Pedestal.get()) p->SetEnabled(true);
    }
  }
  if (m_knockedDown) return;

  engine::Rigidbody* rb = m_rigidbody.get();
  // Without a rigidbody, velocity and spin are zero, and neither test can fire.
  const Vector3 v = rb ? rb->velocity() : Vector3::zero();
  const float spin = rb ? rb->angularVelocity().magnitude() : 0.0f;
  // Spin is required, so a figure leaning at rest does not count. An upright axis 45 degrees off
  // gives 0.71 and passes; 40 degrees gives 0.77 and does not.
  const bool tilt = Vector3::Dot(transform()->up(), Vector3::up()) < kTiltDot && spin > 0.0f;
  // Tilt wins when both hold, which matters because the outcomes differ by path. Vertical speed
  // counts up or down: falling at 2.5 fires, sliding level at 5 does not.
  const bool fast = !tilt && (std::fabs(v.y) > kFallSpeed || v.magnitude() > kFlungSpeed);
  if (!tilt && !fast) return;

  DataStorage* ds = DataStorage::instance.get().get();
  if (!ds) {
    engine::Log::Warning("CharacterBehavior on \"" + gameObject()->name() + "\": knocked down with no game state");
    // Marked as fallen even though nothing is scored, or the warning would repeat every frame.
    m_knockedDown = true;
    return;
  }
  KnockDown(ds, tilt);
}

void CharacterBehavior::KnockDown(DataStorage* ds, bool tiltFired) {
  PlayRelevantSFX();
  // This latch stops OnLateUpdate from scoring the same fall again.
  m_knockedDown = true;
  if (auto* p = OnDeathParticle.get()) {
    p->Play();
    if (!m_tutorialToken) {
      if (auto* s = ScoreboardParticle.get()) s->Play();
    }
  }
  if (IsZombie()) {
    if (m_tutorialToken) return;
    // A tilted zombie pays whoever touched it; a fast one pays only if the player's ball (0) was
    // last. One flung with no ball contact (-1) earns nothing, yet still lowers BadGuysRemaining.
    if (tiltFired || lastBallPlayerID == 0) ds->Coins += Design_Constants::COIN_KILL_AWARD;
    ds->BadGuysRemaining -= 1;
    return;
  }
  if (WinFigureOutcome(tiltFired)) return;
  if (Has(gameObject()->name(), "Good")) HumanOutcome(ds, tiltFired);
}

bool CharacterBehavior::IsZombie() const {
  return m_mineralLevel == CharacterMineralLevel::Zombie || Has(Lower(gameObject()->name()), "zombie");
}

// The two paths test the win figure differently: the tilt by its flag (and
// only for the player's ball), the fast path by its name.
bool CharacterBehavior::WinFigureOutcome(bool tiltFired) {
  const bool win = tiltFired ? AmTavul : Has(gameObject()->name(), "Tavul");
  // From here the result is true even when the display stays off, as after a tilt by the
  // opponent's ball, so the win figure never reaches the human penalty.
  if (!win) return false;
  const bool show = !m_tutorialToken && (!tiltFired || lastBallPlayerID == 0);
  if (show) {
    if (engine::GameObject* y = YouWin.get()) y->SetActive(true);
  }
  return true;
}

void CharacterBehavior::HumanOutcome(DataStorage* ds, bool tiltFired) {
  if (m_tutorialToken) {
    // A gallery human releases its pixie only when tilted; the fast path ends with no outcome.
    if (tiltFired && ds->Lives >= 0) ReleaseTutorialPixie(ds);
    return;
  }
  ds->Coins -= Design_Constants::COIN_KILL_PENALTY;
  // Lives is read before the damage, so 0 still passes. Below 0, damage and pixie are skipped, but
  // the coins and the count still drop.
  if (ds->Lives >= 0) {
    // With no life left this starts the LIVES loss; the pixie comes all the same.
    ds->DamagePlayer(1, 0, true, false, false);
    ReleasePixie(ds);
  }
  ds->GoodGuysRemaining -= 1;
}

void CharacterBehavior::ReleasePixie(DataStorage* ds) {
  if (!ds->AmbushPixie_Template) {
    engine::Log::Warning("CharacterBehavior: DataStorage.AmbushPixie_Template is not set; no pixie released");
    return;
  }
  engine::GameObject* go =
      engine::Instantiate(ds->AmbushPixie_Template, transform()->position(), engine::Quaternion::identity());
  // Covers a failed creation as well as a pixie without the interface; either way nothing is
  // spawned.
  if (auto* pixie = go ? go->GetComponent<IReleasedPixie>() : nullptr) pixie->Spawn(false);
}

void CharacterBehavior::ReleaseTutorialPixie(DataStorage* ds) {
  if (!ds->AmbushPixieTut_Template) {
    engine::Log::Warning("CharacterBehavior: DataStorage.AmbushPixieTut_Template is not set; no pixie released");
    return;
  }
  engine::GameObject* go = engine::Instantiate(ds->AmbushPixieTut_Template, transform()->position(),
                                               engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  if (!go) return;
  if (auto* pixie = go->GetComponent<IReleasedPixie>()) pixie->Spawn(true);
  // Raised after Spawn so that subscribers receive a started pixie, and raised even if the object
  // has no IReleasedPixie.
  OnTutorialPixieReleased->Raise(go);
}

void CharacterBehavior::PlayRelevantSFX() {
  const std::string n = Lower(gameObject()->name());
  const bool zombie = Has(n, "zombie");
  // Tests for "female" because "male" is part of that word; a name with neither gets the male
  // voice.
  const bool female = Has(n, "female");
  const Vector3 at = transform()->position();
  if (zombie)
    AudioManager::PlayAtPosition(female ? SFX_Type::SFX_Token_Zombie_Female : SFX_Type::SFX_Token_Zombie_Male, at, 0.5f,
                                 0.35f, -0.1f);
  else
    AudioManager::PlayAtPosition(female ? SFX_Type::SFX_Token_Human_Female : SFX_Type::SFX_Token_Human_Male, at, 0.65f,
                                 0.4f, -0.2f);
}

}  // namespace game
