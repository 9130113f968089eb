#include "game/gameplay/balls/BallLauncher.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/input/Controls.h"
#include "game/core/input/OculusControls.h"
#include "game/core/input/UIShotDisabler.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/CounterWarnings.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/LevelEnding.h"
#include "game/core/state/LevelGates.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"

namespace game {

engine::Static<bool> BallLauncher::BallShotThisFrame{false};

namespace {
// A touch this low on the Go remote's pad (raw vertical position) holds the shot.
constexpr float kTouchpadLowerEdge = -0.4f;

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
}  // namespace

void BallLauncher::Reflect(engine::TypeBuilder<BallLauncher>& b) {
  b.Field("m_ballFactory", &BallLauncher::m_ballFactory)
      .Field("impact", &BallLauncher::impact)
      .Field("calculationStage", &BallLauncher::calculationStage);
}

void BallLauncher::OnCreate() {
  m_controls = Controls::Instance.get();
  m_warningManager = engine::FindObjectOfType<CounterWarnings>();
  audioSource = GetComponent<engine::AudioSource>();
  MinMaxRotation[0] = engine::Quaternion::identity();
  if (engine::GameObject* p = engine::GameObject::FindWithTag("Player"))
    m_playerController = p->GetComponent<PlayerController>();
}

Controls* BallLauncher::controls() {
  if (!m_controls) m_controls = Controls::Instance.get();
  return m_controls.get();
}

void BallLauncher::OnLateUpdate() {
  BallShotThisFrame = false;
  Controls* c = controls();
  if (GateClosed(c)) return;
  Fire(c);
}

// The gates, in the order they are tested. The first two stand for the boot:
// the rig runs before the game scene exists, and until the opening closes the
// firing gate itself no press may fire before the boot has ended.
bool BallLauncher::GateClosed(Controls* c) const {
  if (!DataStorage::instance.get() || !DataStorage::SPLASHES_DONE) return true;
  if (!c) return true;
  if (UIShotDisabler::UI_BallShot_Override) return true;
  if (!CanFire) return true;
  if (CameraEffects* fx = CameraEffects::Instance.get().get(); fx && fx->isPlaying(CamEffect::BlackFade)) return true;
  if (LevelGates::PointingAtTeleporter) return true;
  if (LevelGates::PlayingEndAnimation) return true;
  if (LevelGates::ShowingTutorialCard) return true;
  if (c->GetButtonState(ZelkButton::Action) != ButtonState::Pressed) return true;
  // Only the Go remote has this grip area; the other back ends have no such gate.
  if (auto* go = dynamic_cast<OculusControls*>(Controls::Live());
      go && go->GetNativeTouchPosition().y <= kTouchpadLowerEdge)
    return true;
  if (LevelGates::closedThisFrame) return true;
  if (UIShotDisabler::PressUsedThisFrame()) return true;
  return false;
}

void BallLauncher::Fire(Controls* c) {
  BallShotThisFrame = true;
  engine::Transform* hand = c->controllerTransform.get();
  if (!hand) {
    engine::Log::Error("BallLauncher: the live back end has no controllerTransform; no ball fired");
    return;
  }
  const engine::Vector3 origin = hand->position();
  const engine::Vector3 dir = (ChestBeam::finalPosition.get() - origin).normalized();
  DataStorage* ds = DataStorage::instance.get().get();
  if (ds->Balls < 0) {
    Lose();
    return;
  }
  BallFactory* factory = m_ballFactory.get();
  Ball* ball = factory ? factory->CreateBall(origin, dir) : nullptr;
  if (!ball) {
    // Nothing to launch: the ball is not spent either.
    if (!factory) engine::Log::Error("BallLauncher on \"" + gameObject()->name() + "\": m_ballFactory is not set");
    return;
  }
  // The tuning menu does not limit the mass; a body cannot take one of 0 or less.
  if (!(ds->Ball_Mass > 0.0f))
    engine::Log::Warning("BallLauncher: Ball_Mass " + std::to_string(ds->Ball_Mass) +
                         " is not above zero; the ball keeps its own mass");
  else if (auto* rb = ball->m_rigidBody.get())
    rb->SetMass(ds->Ball_Mass);
  CountShot(ds, origin, dir);
  if (auto* sphere = ball->GetComponent<engine::SphereCollider>()) sphere->SetMaterial(ds->Ball_PhyMat);
  ball->LaunchBall(dir, ds->Ball_Velocity, ds->currentSpeedIterator, true);
  if (auto* anim = c->m_animRig.get()) anim->SetTrigger("Fired");
  if (auto* src = audioSource.get(); src && impact) src->PlayOneShot(impact, kImpactVolume);
}

void BallLauncher::CountShot(DataStorage* ds, engine::Vector3 origin, engine::Vector3 dir) {
  if (ds->Balls >= 1) {
    ds->Balls -= 1;
    if (ds->Balls <= 2) {
      if (CounterWarnings* w = m_warningManager.get())
        w->IssueWarning(WarningType::BALLS, ds->Balls + 1);
      else
        engine::Log::Error("BallLauncher: no BallLivesWarningManager to show the low-ammunition warning");
    }
    return;
  }
  // The last ball. The new ball's collider is still off, so the cast cannot find it.
  ds->Balls = -1;
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(origin, kPickupCastRadius, dir, hit, kPickupCastDistance,
                                  engine::Physics::kAllLayers) &&
      hit.gameObject() && Lower(hit.gameObject()->name()).find("bullet") != std::string::npos) {
    StartRoutine(CheckForLoss());
  } else {
    Lose();
  }
}

void BallLauncher::Lose() {
  if (auto* observer = engine::FindObjectOfType<LevelEnding>())
    observer->HandleLose(LoseCondition::BALLS);
  else
    engine::Log::Error("BallLauncher: the balls ran out but no TeleportWinObserver is in the scene");
}

// Examined once a frame from the frame of the shot on; the loss comes in the
// first frame that finds 7 s of frame time gone without a count above zero.
engine::Routine BallLauncher::CheckForLoss() {
  stillZero = true;
  time = kLastBallGrace;
  while (true) {
    DataStorage* ds = DataStorage::instance.get().get();
    if (ds && ds->Balls > 0) {
      stillZero = false;
      co_return;
    }
    time -= engine::Time::DeltaTime();
    co_await engine::NextFrame();
    if (time <= 0.0f) break;
  }
  if (stillZero) Lose();
}

engine::Routine BallLauncher::DelayedThrowLocker() {
  co_await engine::EndOfFrame();
  calculationStage = LaunchCalculationStage::Locked;
}

}  // namespace game
