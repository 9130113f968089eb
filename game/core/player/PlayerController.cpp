/*
 * Sets up the player's rig and then drives it each frame. OnCreate picks the camera rig first and
 * the input back end second, because the back end is looked up on the chosen rig; it then
 * subscribes to scene loads, which start the opening. OnUpdate tracks the head's yaw, counts down
 * the turn lock-out and handles either a turn or the speed step. Longer motions run as routines.
 * They share the transforms with teleports: snap turns rotate P, shakes rotate R, and a teleport
 * moves this object and may rotate P or R.
 */
#include "game/core/player/PlayerController.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/Controls.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/OculusControls.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/WaveControls.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/SpeedStep.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/core/state/LevelGates.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

engine::Static<engine::Event<>> PlayerController::OnTimerReset;

namespace {
constexpr const char* kHandName = "GoTrackedRemote";

}  // namespace

// ---------------------------------------------------------------- creation

void PlayerController::OnCreate() {
  engine::DontDestroyOnLoad(gameObject());
  SetCamera();
  SetControls();
  initialized = true;

  PlayerHand = engine::GameObject::Find(kHandName);
  if (!PlayerHand)
    engine::Log::Warning(std::string("PlayerController: no active object \"") + kHandName +
                         "\" in the scene; the hand is not shown by the opening");

  if (auto* anim = GetComponent<engine::anim::Animator>()) {
    m_animator = anim;
    anim->SetEnabled(true);
  }
  sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
      [h = engine::Handle<PlayerController>(this)](engine::Scene* s, engine::LoadSceneMode) {
        // The handler holds a handle instead of this, so a load that arrives after the controller
        // is gone does nothing. A null scene becomes -1, which never equals kGameSceneIndex.
        if (PlayerController* pc = h.get()) pc->OnSceneLoaded(s ? s->buildIndex() : -1);
      });
}

// ---------------------------------------------------------------- the opening

void PlayerController::OnSceneLoaded(int buildIndex) {
  // A load that arrives while the opening is running is ignored, so two openings never run side by
  // side.
  if (buildIndex != kGameSceneIndex || openingCo_.IsRunning()) return;
  opening_.CheckStartPoint();
  openingCo_ = StartRoutine(Opening());
}

engine::Routine PlayerController::Opening() { return opening_.Run(); }

void PlayerController::OpeningReport(nlohmann::json& out) const {
  opening_.Report(out);
  out["running"] = openingCo_.IsRunning();
}

void PlayerController::OnDestroy() {
  // Token 0 stands for no subscription, so a repeated call has nothing to undo.
  if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void PlayerController::SetCamera() {
  m_CamManager = GetComponentInChildren<CameraManager>();
  if (CameraManager* cm = m_CamManager.get())
    cm->PickCamera();
  else
    engine::Log::Error("PlayerController on \"" + gameObject()->name() + "\": no CameraManager on the rig");
}

namespace {

// A component of type T on the entry's direct child at path, or none.
template <class T>
T* OnChild(engine::GameObject& entry, const char* path) {
  engine::Transform* t = entry.transform()->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The Focus controller's tracker sits on the first child of "Controller".
engine::xr::FocusPoseTracker* FocusControllerTracker(engine::GameObject& entry) {
  engine::Transform* controller = entry.transform()->Find("Controller");
  if (!controller || controller->childCount() == 0) return nullptr;
  return controller->GetChild(0)->gameObject()->GetComponent<engine::xr::FocusPoseTracker>();
}

// Looks for the kit's rig object by name only when the back end exists. If no object of that name
// is found, hmd keeps the value it had.
template <class T>
T* WithOculusHmd(engine::GameObject& entry, const char* rigName) {
  T* c = entry.GetComponent<T>();
  if (engine::GameObject* o = c ? engine::GameObject::Find(rigName) : nullptr)
    c->hmd = engine::Handle<engine::xr::OculusCameraRig>(o->GetComponent<engine::xr::OculusCameraRig>());
  return c;
}

// Each family's back end and the kit references the scene cannot give it
// (found by name once the rig is active). Vive takes everything from the scene.
Controls* PickBackEnd(Platform p, engine::GameObject& rig) {
  switch (p) {
    case Platform::Oculus_Go:
      return WithOculusHmd<OculusControls>(rig, "OVRCameraRigQuix");
    case Platform::Oculus_Rift:
      return WithOculusHmd<RiftControls>(rig, "OVRCameraRigRift");
    case Platform::Oculus_Quest:
      return WithOculusHmd<QuestControls>(rig, "OVRCameraRigQuest");
    case Platform::Vive:
      return rig.GetComponent<ViveControls>();
    case Platform::Daydream:
    case Platform::Daydream_Standalone: {
      auto* dc = rig.GetComponent<DaydreamControls>();
      if (dc) dc->hmd = engine::Handle<engine::xr::DaydreamHeadset>(OnChild<engine::xr::DaydreamHeadset>(rig, "head"));
      return dc;
    }
    case Platform::ViveFocus: {
      auto* wc = rig.GetComponent<WaveControls>();
      if (wc) {
        // Both references replace what the scene file set, even when the lookup finds nothing.
        wc->controller = engine::Handle<engine::xr::FocusPoseTracker>(FocusControllerTracker(rig));
        wc->hmd = engine::Handle<engine::xr::FocusPoseTracker>(OnChild<engine::xr::FocusPoseTracker>(rig, "head"));
      }
      return wc;
    }
    default:
      return nullptr;
  }
}

}  // namespace

void PlayerController::SetControls() {
  CameraManager* cm = m_CamManager.get();
  engine::GameObject* rig = cm ? cm->platformCamera.get() : nullptr;
  const Platform p = PlatformManager::VR_Platform();
  switch (p) {
    // Default does have a camera rig but still leaves here, so the absence of a back end is not
    // logged as an error.
    case Platform::Default:
    case Platform::OpenVR:
    case Platform::Windows_MixedReality:
    case Platform::Gear:
      return;  // no back end: Controls::Instance keeps its value
    default:
      break;
  }
  if (!rig) return;
  Controls* live = PickBackEnd(p, *rig);
  if (!live) {
    engine::Log::Error(std::string("PlayerController: the ") + ToString(p) + " rig \"" + rig->name() +
                       "\" has no input back end");
    return;
  }
  Controls::Instance = engine::Handle<Controls>(live);
  // Turning and the speed step read this handle, not Controls::Instance, so they get no input on
  // the families that returned earlier.
  m_Controls = live;
}

// ---------------------------------------------------------------- the rig's transforms

engine::Transform* PlayerController::E() const {
  // Resolved on each call instead of being cached, so a destroyed camera shows up as null here and
  // in P.
  CameraManager* cm = m_CamManager.get();
  engine::render::Camera* eye = cm && cm->activeCamera ? cm->activeCamera->CenterEye() : nullptr;
  return eye ? eye->transform() : nullptr;
}

engine::Transform* PlayerController::P() const {
  engine::Transform* e = E();
  return e ? e->parent() : nullptr;
}

engine::Transform* PlayerController::R() const {
  CameraManager* cm = m_CamManager.get();
  engine::GameObject* rig = cm ? cm->platformCamera.get() : nullptr;
  return rig ? rig->transform() : nullptr;
}

// ---------------------------------------------------------------- per frame

void PlayerController::OnUpdate() {
  CheckLastAimAtLocation();
  // Counted down before the turn check, so a lock-out that runs out in this frame already permits
  // a turn in it. The value may end slightly below zero, which the tests for > 0 allow for.
  if (timeUntilRotation > 0.0f) timeUntilRotation -= engine::Time::DeltaTime();
  // A frame with a turn request steps no speed.
  if (UpdateTurning()) return;
  UpdateSpeedStep();
}

void PlayerController::CheckLastAimAtLocation() {
  engine::Transform* e = E();
  if (!e) return;
  // The windows reach 10 degrees either side of 90, 180 and 270, and 30 degrees either side of 0:
  // 95 gives 90, 335 gives 0. Between them, at 45 or 120 for instance, the previous value stays,
  // so the field holds the last direction the head clearly faced.
  const float y = e->localEulerAngles().y;
  if (y > 80.0f && y < 100.0f)
    lastLookAtAngle = 90.0f;
  else if (y > 170.0f && y < 190.0f)
    lastLookAtAngle = 180.0f;
  else if (y > 260.0f && y < 280.0f)
    lastLookAtAngle = 270.0f;
  else if (y < 30.0f || y > 330.0f)
    lastLookAtAngle = 0.0f;
}

bool PlayerController::UpdateTurning() {
  Controls* controls = m_Controls.get();
  const bool closed = LevelGates::closedThisFrame;
  CameraEffects* fx = CameraEffects::Instance.get().get();
  const bool fading = fx && fx->isPlaying(CamEffect::BlackFade);
  // When turning is blocked here the result is false and the frame goes on to the speed step,
  // which tests closedThisFrame again for itself. A black fade therefore blocks turning but not
  // the speed step.
  if (controls && !closed && !fading && LevelGates::PostReset_CanRotate) {
    const bool left = controls->RotatedLeft();
    if (left) RotateInSpot(-kSnapAngle);
    if (controls->RotatedRight()) {
      // Counts as a turn even if the lock-out makes RotateInSpot ignore it, so a press meant as a
      // turn does not change the speed.
      RotateInSpot(kSnapAngle);
      return true;
    }
    if (left) return true;
  }
  return false;
}

void PlayerController::UpdateSpeedStep() {
  if (LevelGates::closedThisFrame) return;
  SpeedStep::Update(m_Controls.get(), DataStorage::instance.get().get());
}

// ---------------------------------------------------------------- snap turn

void PlayerController::RotateInSpot(float angle) {
  if (timeUntilRotation > 0.0f) return;
  // Two turns running at once would pull P towards different targets.
  if (rotCo.IsRunning()) StopRoutine(rotCo);
  rotCo = StartRoutine(SnapTurn(angle));
}

engine::Routine PlayerController::SnapTurn(float angle) {
  AudioManager::PlayAtPosition(SFX_Type::SFX_Camera_Rotate, transform()->position(), 1.0f, 0.0f, 0.0f);
  engine::Transform* p = P();
  if (!p) co_return;
  // P may be destroyed while the routine waits for a frame, so each step resolves the handle
  // again.
  engine::Handle<engine::Transform> ph(p);
  const Vector3 e = p->eulerAngles();
  // The target is fixed once from the yaw at the start: a yaw of 30 turned by 45 ends at 75,
  // whatever the frame rate.
  const Quaternion target = Quaternion::Euler(e.x, e.y + angle, e.z);
  const float total = Quaternion::Angle(target, p->rotation());
  float remaining = kSnapSeconds;
  while (remaining > 0.0f) {
    const float dt = engine::Time::DeltaTime();
    // Renewed on each frame of the turn, so the lock-out is measured from the end of the turn and
    // not from its start.
    timeUntilRotation = Design_Constants::PLAYER_ROTATION_DEBOUNCE;
    // Each step is the share dt / remaining of the whole angle. With 45 degrees and frames of 0.02
    // s the steps are 11.25, then 15, then 22.5, of which only the missing 18.75 are used because
    // RotateTowards stops at the target. A frame longer than the remaining time completes the turn
    // at once.
    if (engine::Transform* t = ph.get())
      t->SetRotation(Quaternion::RotateTowards(t->rotation(), target, total * (dt / remaining)));
    remaining -= dt;
    co_await engine::NextFrame();
  }
  // Removes what rounding in the steps may have left over.
  if (engine::Transform* t = ph.get()) t->SetRotation(target);
  co_await engine::NextFrame();
  timeUntilRotation = Design_Constants::PLAYER_ROTATION_DEBOUNCE;
}

// ---------------------------------------------------------------- placement

void PlayerController::TeleportTo(Vector3 position, Quaternion rotation, RotationType type) {
  if (engine::GameObject* tut = teleportTutorial.get(); tut && tut->activeSelf()) tut->SetActive(false);
  transform()->SetPosition(position);
  engine::Transform* p = P();
  switch (type) {
    case RotationType::NoRot:
      break;
    case RotationType::Recalibrate:
      // The first step of a routine runs inside StartRoutine, so the head's yaw is already
      // cancelled on P when the next case multiplies the rotation onto it. The other order would
      // overwrite the destination's rotation.
      StartRoutine(FixInnerCameraRotation(type));
      [[fallthrough]];
    case RotationType::RotDefault:
      if (p) p->SetRotation(p->rotation() * rotation);
      break;
    case RotationType::RotReset:
      if (p) p->SetRotation(rotation);
      break;
    case RotationType::RecalibratePlusSnap:
      // The head's snapped yaw is subtracted so that the view, not the rig, faces the destination.
      // With a rotation of 180 and lastLookAtAngle 90, R is set to 90; if P is unturned, a head at
      // 90 then looks along 180.
      if (engine::Transform* r = R()) r->SetRotation(rotation * Quaternion::AngleAxis(-lastLookAtAngle, Vector3::up()));
      break;
  }
}

void PlayerController::TeleportTo(engine::Transform* telepoint) {
  if (telepoint) transform()->SetPosition(telepoint->position());
}

engine::Routine PlayerController::FixInnerCameraRotation(RotationType) {
  if (slap) {
    // The shake turned R, so R is where its saved rotation goes back.
    if (slapCo.IsRunning()) StopRoutine(slapCo);
    slap = false;
    // Has to precede the reads of P and E, whose world rotations would carry the shake on rigs
    // where they sit below R.
    if (engine::Transform* r = R()) r->SetRotation(initialSlapRotation);
  }
  engine::Transform* p = P();
  engine::Transform* e = E();
  if (p && e) {
    // For a level head this is the inverse of its yaw relative to P. With P at 90 and E at 120 the
    // result is -30; P set to -30 leaves E looking along 0.
    const Quaternion q = p->rotation() * Quaternion::Inverse(e->rotation());
    // Only the yaw is kept, so a tilted head does not tilt the player's space.
    p->SetRotation(Quaternion::AngleAxis(q.eulerAngles().y, Vector3::up()));
  }
  co_await engine::NextFrame();
}

// ---------------------------------------------------------------- shake

void PlayerController::ScreenShake(float power) {
  engine::Transform* r = R();
  if (!r) return;
  // A second shake must not save the first one's half-settled rotation, or
  // R would settle somewhere it never was.
  if (slap && slapCo.IsRunning()) {
    StopRoutine(slapCo);
  } else {
    initialSlapRotation = r->rotation();
  }
  // Set before the routine starts: a shake of 0.1 degrees or less settles in its first step and
  // clears the flag inside the call, and setting it afterwards would leave it on.
  slap = true;
  slapCo = StartRoutine(Shake(power));
}

engine::Routine PlayerController::Shake(float power) {
  engine::Handle<engine::Transform> rh(R());
  if (!rh) co_return;
  const int a = engine::Random::Range(-1, 2);
  const int b = engine::Random::Range(-1, 2);
  // Multiplying on the left turns R about world axes. The axis has no x part, so it lies in the
  // plane of y and z.
  rh->SetRotation(Quaternion::AngleAxis(power, Vector3(0.0f, static_cast<float>(a), static_cast<float>(b))) *
                  initialSlapRotation);
  for (;;) {
    engine::Transform* r = rh.get();
    if (!r) co_return;
    // Each frame closes only a share of the remaining angle: at 0.02 s the share is 0.22, taking
    // 10 degrees to 7.8 and then to about 6.1. Since that only creeps towards the goal, the last
    // 0.1 degrees are set directly.
    if (Quaternion::Angle(r->rotation(), initialSlapRotation) > 0.1f) {
      r->SetRotation(Quaternion::Slerp(r->rotation(), initialSlapRotation, engine::Time::DeltaTime() * 11.0f));
      co_await engine::NextFrame();
    } else {
      r->SetRotation(initialSlapRotation);
      slap = false;
      co_await engine::NextFrame();
      co_return;
    }
  }
}

// ---------------------------------------------------------------- unused operations

float PlayerController::GetRadialControl() {
  // The result runs from 0 to 1 along the upper arc of the touchpad, and -1 means no choice: no
  // controls, Back in use, a touch of exactly (0, 0), or a finger too low or too near the middle.
  Controls* controls = m_Controls.get();
  if (!controls) return -1.0f;
  if (controls->GetButtonState(ZelkButton::Back) != ButtonState::None) return -1.0f;
  const engine::Vector2 t = controls->GetTouchPosition();
  if (t.x == 0.0f && t.y == 0.0f) return -1.0f;
  if (t.y > 0.65f) return -1.0f;
  const engine::Vector2 d{t.x - 0.5f, t.y - 0.5f};
  if (std::sqrt(d.x * d.x + d.y * d.y) < 0.24f) return -1.0f;
  // Slightly below the middle the finger has passed an end of the arc, so the value is held at
  // that end.
  if (t.y > 0.5f) return t.x > 0.5f ? 1.0f : 0.0f;
  // The angle is measured from the left, with y pointing down: a touch at (0.1, 0.5) gives 0,
  // (0.5, 0.1) gives 90 degrees and so 0.5, and (0.9, 0.5) gives 1.
  return Vector3::Angle(Vector3(-0.5f, 0.0f, 0.0f), Vector3(d.x, d.y, 0.0f)) / 180.0f;
}

void PlayerController::SlideToStart(Vector3 position) {
  TeleportTo(position + Vector3(0.0f, 5.0f, -16.0f), Quaternion::identity(), RotationType::NoRot);
  // The offset of 5 up and 16 back is about 16.8 units long, so the slide takes roughly 1.7 s at
  // 10 units per second.
  StartRoutine(MoveToStart(position));
}

engine::Routine PlayerController::MoveToStart(Vector3 startPosition) {
  for (;;) {
    const Vector3 pos = transform()->position();
    if (engine::Mathf::Approximately(pos.x, startPosition.x) && engine::Mathf::Approximately(pos.y, startPosition.y) &&
        engine::Mathf::Approximately(pos.z, startPosition.z)) {
      co_await engine::NextFrame();
      co_return;
    }
    // MoveTowards does not pass its target, so the position comes to rest on startPosition and the
    // test above ends the loop.
    transform()->SetPosition(Vector3::MoveTowards(pos, startPosition, 10.0f * engine::Time::DeltaTime()));
    co_await engine::NextFrame();
  }
}

float PlayerController::NearestRound(float x, float delX) {
  // A step of zero or less has no multiples to round to (and would loop forever).
  if (!(delX > 0.0f)) return x;
  // With x 7 and delX 5, 1.4 rounds to 1 and the result is 5. Halves go away from zero, so 7.5
  // gives 10.
  if (delX >= 1.0f) return std::round(x / delX) * delX;
  // The smallest a = floor(x) + k * delX with a >= x, counted rather than
  // stepped, so a tiny step cannot take millions of iterations.
  const float base = std::floor(x);
  // Steps are counted from floor(x). For x 2.4 and delX 0.25, ceil(1.6) is 2 and a is 2.5; below
  // is then 2.25, and 2.5 wins by 0.1 against 0.15.
  float a = base + std::ceil((x - base) / delX) * delX;
  if (a < x) a += delX;  // rounding in ceil's argument
  const float below = a - delX;
  // The strict comparison sends a tie upwards: 2.125 with a step of 0.25 gives 2.25.
  return (x - below) < (a - x) ? below : a;
}

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
  // The camera manager, controls, hand and animator handles are not listed, because OnCreate looks
  // them up.
  t.Field("IntroMan", &PlayerController::IntroMan)
      .Field("OpeningCutscene", &PlayerController::OpeningCutscene)
      .Field("TutorialCards", &PlayerController::TutorialCards)
      .Field("ShouldFadeOut", &PlayerController::ShouldFadeOut)
      .Field("teleportTutorial", &PlayerController::teleportTutorial);
}

}  // namespace game
