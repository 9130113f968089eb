#include "game/gameplay/ending/TeleportWinObserver.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/Controls.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/OculusControls.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/WaveControls.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/LevelGates.h"
#include "game/gameplay/hud/LossConditions.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void TeleportWinObserver::Reflect(engine::TypeBuilder<TeleportWinObserver>& t) {
  // The three request methods are exposed by name beside the fields. The rig, hand and music
  // handles are not listed, since OnCreate fills them.
  t.Field("WinLoseAnimation", &TeleportWinObserver::WinLoseAnimation)
      .Field("WinAnimation", &TeleportWinObserver::WinAnimation)
      .Field("LoseAnimation", &TeleportWinObserver::LoseAnimation)
      .Field("SlayerAnimation", &TeleportWinObserver::SlayerAnimation)
      .Field("WinAnimationLocation", &TeleportWinObserver::WinAnimationLocation)
      .Field("LoseAnimationLocation", &TeleportWinObserver::LoseAnimationLocation)
      .Field("WinCameraTransform", &TeleportWinObserver::WinCameraTransform)
      .Field("LoseCameraTransform", &TeleportWinObserver::LoseCameraTransform)
      .Field("Win_ObjectsToDisable", &TeleportWinObserver::Win_ObjectsToDisable)
      .Field("Lose_ObjectsToDisable", &TeleportWinObserver::Lose_ObjectsToDisable)
      .Field("IsChopperVictory", &TeleportWinObserver::IsChopperVictory)
      .Method("HandleWin", &TeleportWinObserver::HandleWin)
      .Method("HandleLose", &TeleportWinObserver::HandleLose)
      .Method("HandleSlayerWin", &TeleportWinObserver::HandleSlayerWin);
}

// ---------------------------------------------------------------- creation

const char* TeleportWinObserver::HandObjectName(const Controls* live) {
  // Tested in this order; a subclass counts as its class.
  if (dynamic_cast<const WaveControls*>(live)) return WaveControls::kHandObjectName;
  if (dynamic_cast<const DaydreamControls*>(live)) return DaydreamControls::kHandObjectName;
  if (dynamic_cast<const OculusControls*>(live)) return OculusControls::kHandObjectName;
  if (dynamic_cast<const QuestControls*>(live)) return QuestControls::kHandObjectName;
  if (dynamic_cast<const RiftControls*>(live)) return RiftControls::kHandObjectName;
  if (dynamic_cast<const ViveControls*>(live)) return ViveControls::kHandObjectName;
  // A null pointer ends here too, because dynamic_cast of null gives null and so fails each test
  // above.
  return DaydreamControls::kHandObjectName;
}

void TeleportWinObserver::OnCreate() {
  m_controls = engine::Handle<Controls>(Controls::Live());
  // Without a tagged player the handle stays empty. The later steps test for that: the move is
  // skipped and the lose view falls back to the observer's own position.
  if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
    m_PlayerController = player->GetComponent<PlayerController>();
  PlayerHand = engine::GameObject::Find(HandObjectName(Controls::Live()));
  AudioBackground = engine::GameObject::Find("AudioSource");
}

// ---------------------------------------------------------------- requests

// The slayer win is polled rather than raised: the count is the game state's,
// recounted earlier in every frame (order::kDataStorage runs before this update).
void TeleportWinObserver::OnUpdate() {
  DataStorage* ds = DataStorage::instance.get().get();
  // Tested every frame, so the guard must already be up when StartRoutine returns.
  // HandleSlayerWinCo raises it before its first wait, and HandleFinalCutscene lowers it only once
  // the count is below 97 again.
  if (!WinLoseAnimation && !PlayingEndAnimation && ds && ds->badGuysCountedRemaining >= kSlayerCount)
    StartRoutine(HandleSlayerWinCo());
}

// The line is written before the guard, so every request shows in the log, also
// the ones an ending already playing ignores.
void TeleportWinObserver::HandleWin() {
  engine::Log::Info("TeleportWinObserver: HandleWin");
  if (!PlayingEndAnimation) StartRoutine(HandleWinCo());
}

void TeleportWinObserver::HandleLose(LoseCondition condition) {
  engine::Log::Info(std::string("TeleportWinObserver: HandleLose ") + ToString(condition));
  if (!PlayingEndAnimation) StartRoutine(HandleLoseCo(condition));
}

void TeleportWinObserver::HandleSlayerWin() {
  if (!PlayingEndAnimation) StartRoutine(HandleSlayerWinCo());
}

void TeleportWinObserver::DisableObjectList(bool isWin) {
  for (auto& h : isWin ? Win_ObjectsToDisable : Lose_ObjectsToDisable)
    if (engine::GameObject* go = h.get()) go->SetActive(false);
}

// Switches on each entry that still exists, whatever its state was before the ending. An object
// that should be inactive in normal play therefore does not belong in these lists.
void TeleportWinObserver::EnableObjectList(bool isWin) {
  for (auto& h : isWin ? Win_ObjectsToDisable : Lose_ObjectsToDisable)
    if (engine::GameObject* go = h.get()) go->SetActive(true);
}

// ---------------------------------------------------------------- small steps

void TeleportWinObserver::PlayEffect(CamEffect effect) {
  if (CameraEffects* fx = CameraEffects::Instance.get().get()) fx->PlayEffect(effect);
}

void TeleportWinObserver::RaiseEndingDestroy() {
  if (OnEndingDestroyManagement->Count() > 0) OnEndingDestroyManagement->Raise();
}

void TeleportWinObserver::SetMusic(bool on) {
  if (engine::GameObject* music = AudioBackground.get()) music->SetActive(on);
}

void TeleportWinObserver::SetHand(bool on) {
  if (engine::GameObject* hand = PlayerHand.get()) hand->SetActive(on);
}

// Found afresh at the pause and again at the resume, rather than kept from one to
// the other: the resume reaches every clock there is then and none that has gone.
void TeleportWinObserver::PauseClocks(bool paused) {
  // The list is rebuilt by a new search on pause and on resume alike, so a clock that appeared
  // during the end view is also released.
  timerClocks.clear();
  for (timer* t : engine::FindObjectsOfType<timer>()) {
    timerClocks.emplace_back(t);
    t->IsPaused = paused;
  }
}

// Taken as the fade starts, before the move under the fade can turn the rig, so the
// lose view is built around the way the player faced when the level was lost.
void TeleportWinObserver::RememberHeadParent() {
  PlayerController* pc = m_PlayerController.get();
  engine::Transform* p = pc ? pc->P() : nullptr;
  headParentRotation_ = p ? p->rotation() : Quaternion::identity();
}

bool TeleportWinObserver::SkipPressed() {
  // The live back end can change (a rig is chosen after the game scene, a
  // family reconnects), so it is read at the press rather than kept.
  Controls* live = Controls::Live();
  m_controls = engine::Handle<Controls>(live);
  if (!live) return false;
  return live->GetButtonState(ZelkButton::Action) == ButtonState::Pressed ||
         live->GetButtonState(ZelkButton::Back) == ButtonState::Pressed;
}

// ---------------------------------------------------------------- lose view

TeleportWinObserver::Placement TeleportWinObserver::LoseViewPlacement(Quaternion headParent, Quaternion headLocal,
                                                                      Vector3 viewerMark, Vector3 originMark,
                                                                      Vector3 point) {
  // Only the yaw counts: the scene stands upright whatever the head's pitch or roll.
  const float yaw = headParent.eulerAngles().y + headLocal.eulerAngles().y;
  const Quaternion view = Quaternion::AngleAxis(yaw, Vector3::up());
  // The player stands where the viewer mark stands relative to the origin mark, turned
  // with the view; flattened, because the scene's height is fixed, not the mark's.
  Vector3 d = view * (viewerMark - originMark);
  // Drops the height difference between the marks, so kLoseViewHeight alone sets the height. At
  // yaw 0, a mark offset of (0, 0.5, 2) and a point at (10, 3, 5) put the scene at (10, -0.141,
  // 7).
  d.y = 0.0f;
  Placement out;
  out.position = Vector3(point.x, kLoseViewHeight, point.z) + d;
  // Half a turn: the player looks along the view yaw, so the scene faces back at them.
  out.rotation =
      Quaternion::AngleAxis(180.0f, Vector3::up()) * Quaternion::AngleAxis(view.eulerAngles().y, Vector3::up());
  return out;
}

void TeleportWinObserver::CreateLoseView(const engine::TemplateRef& scene) {
  PlayerController* pc = m_PlayerController.get();
  engine::Transform* eye = pc ? pc->E() : nullptr;
  // Before the first teleport there is no last point: the player stands
  // where the start placement put the rig, so the view is built around it.
  Vector3 point = pc ? pc->transform()->position() : transform()->position();
  if (TeleportPoint* last = TeleportPoint::LastTeleport.get().get()) point = last->transform()->position();
  const engine::Transform* viewer = LoseCameraTransform.get();
  const engine::Transform* origin = LoseAnimationLocation.get();
  const Placement at = LoseViewPlacement(headParentRotation_, eye ? eye->localRotation() : Quaternion::identity(),
                                         viewer ? viewer->position() : Vector3::zero(),
                                         origin ? origin->position() : Vector3::zero(), point);
  WinLoseAnimation = engine::Instantiate(scene, at.position, at.rotation);
}

// ---------------------------------------------------------------- the endings

engine::Routine TeleportWinObserver::HandleWinCo() {
  PlayingEndAnimation = true;
  co_await engine::NextFrame();
  PlayEffect(CamEffect::BlackFade);
  // Started just before this routine's own wait of the same 0.4 s, so the rig's move and the scene
  // swap come due together, while the view is dark.
  StartRoutine(DelayTeleMovement(true));
  co_await engine::WaitForSeconds(kBlackoutSeconds);
  // Everything that changes the view waits for the fade to cover it: the end scene
  // appears, and the level's objects, the hand and the music go, in one step.
  SetMusic(false);
  // Listeners are called before the new end scene exists, so they can clear things away without
  // touching it.
  RaiseEndingDestroy();
  const engine::Transform* at = WinAnimationLocation.get();
  WinLoseAnimation = engine::Instantiate(WinAnimation, at ? at->position() : transform()->position(),
                                         at ? at->rotation() : Quaternion::identity());
  DisableObjectList(true);
  SetHand(false);
  PauseClocks(true);
  // Must be set before HandleFinalCutscene starts, because that routine reads the flag in its
  // first step to choose the view length and the object list.
  IsChopperVictory = true;
  StartRoutine(HandleFinalCutscene());
}

engine::Routine TeleportWinObserver::HandleLoseCo(LoseCondition condition) {
  PlayingEndAnimation = true;
  // The damage flash plays out before the fade, so every loss is marked in the view
  // before it goes black.
  PlayEffect(CamEffect::Damage);
  // The damage effect plays out before the fade begins. The guard is already up, so a second loss
  // asked for in the meantime is dropped. The effects object is fetched at each test, and the wait
  // also ends if there is none.
  co_await engine::WaitWhile([] {
    CameraEffects* fx = CameraEffects::Instance.get().get();
    return fx && fx->isPlaying(CamEffect::Damage);
  });
  RememberHeadParent();
  PlayEffect(CamEffect::BlackFade);
  StartRoutine(DelayTeleMovement(false));
  co_await engine::WaitForSeconds(kBlackoutSeconds);
  // The pointer refers to this routine's own copy of the parameter. ShowLoseView uses it only
  // during the call and does not keep it, so it cannot outlive the routine.
  ShowLoseView(LoseAnimation, &condition);
}

engine::Routine TeleportWinObserver::HandleSlayerWinCo() {
  DataStorage* ds = DataStorage::instance.get().get();
  engine::Log::Info("Bad Guys Counted Remaining is " + std::to_string(ds ? ds->badGuysCountedRemaining : 0));
  PlayingEndAnimation = true;
  RememberHeadParent();
  PlayEffect(CamEffect::BlackFade);
  StartRoutine(DelayTeleMovement(false));
  co_await engine::WaitForSeconds(kBlackoutSeconds);
  ShowLoseView(SlayerAnimation, nullptr);
}

void TeleportWinObserver::ShowLoseView(const engine::TemplateRef& scene, const LoseCondition* condition) {
  RaiseEndingDestroy();
  SetMusic(false);
  CreateLoseView(scene);
  // Only the lose scene names a reason; the slayer's has none to show.
  if (engine::GameObject* shown = WinLoseAnimation.get(); shown && condition)
    if (auto* reason = shown->GetComponentInChildren<LossConditions>()) reason->SetLossCondition(*condition);
  DisableObjectList(false);
  SetHand(false);
  PauseClocks(true);
  // IsChopperVictory is not set on this path, so with the flag at its usual false the view lasts
  // 10 s and the lose list is the one switched on again.
  StartRoutine(HandleFinalCutscene());
}

engine::Routine TeleportWinObserver::DelayTeleMovement(bool isWin) {
  co_await engine::WaitForSeconds(kBlackoutSeconds);
  PlayerController* pc = m_PlayerController.get();
  if (!pc) co_return;
  if (isWin) {
    // The helipad move turns the tracking space (RotDefault multiplies it) and the
    // reset placement turns only the platform rig: the turn is remembered here and
    // undone before the reset, or every win would add the win mark's yaw again.
    const engine::Transform* cam = WinCameraTransform.get();
    if (engine::Transform* space = pc->P()) {
      turnedTrackingSpace_ = engine::Handle<engine::Transform>(space);
      trackingSpaceBeforeWin_ = space->localRotation();
    }
    pc->TeleportTo(cam ? cam->position() : pc->transform()->position(), cam ? cam->rotation() : Quaternion::identity(),
                   PlayerController::RotationType::RotDefault);
  } else {
    // The player stays where they stand; the lose scene comes to them.
    pc->TeleportTo(pc->transform()->position(), Quaternion::identity(), PlayerController::RotationType::NoRot);
  }
}

void TeleportWinObserver::RestoreTrackingSpace() {
  if (engine::Transform* space = turnedTrackingSpace_.get()) space->SetLocalRotation(trackingSpaceBeforeWin_);
  // Emptying the handle makes the restore work once per win. Otherwise the reset after a later
  // loss would apply this old rotation again.
  turnedTrackingSpace_ = {};
}

engine::Routine TeleportWinObserver::HandleFinalCutscene() {
  LevelGates::CanShowTutorialCard = false;
  // Kept for the whole view: the flag is cleared now, but the list switched back on
  // at the end must be the one this ending switched off.
  const bool chopper = IsChopperVictory;
  float timeLeft = chopper ? kChopperViewSeconds : kEndViewSeconds;
  IsChopperVictory = false;
  while (timeLeft > 0.0f) {
    timeLeft -= engine::Time::DeltaTime();
    if (SkipPressed()) timeLeft = 0.0f;
    co_await engine::NextFrame();
  }
  // The fade is held at black over the whole reset, so the player never sees the rig
  // jump to the start or the towers stand up again; DelayReset lets it go.
  PlayEffect(CamEffect::BlackFade);
  co_await engine::WaitForSeconds(kFadeRiseSeconds);
  if (CameraEffects* fx = CameraEffects::Instance.get().get())
    fx->ChangeEffectStatus(CamEffect::BlackFade, EffectStatus::Pause);
  co_await engine::WaitForSeconds(kFadeHoldSeconds);

  engine::GameObject* startObject = engine::GameObject::Find("TeleportStart");
  TeleportPoint* start = startObject ? startObject->GetComponent<TeleportPoint>() : nullptr;
  // Snap turns are blocked for a moment from the placement on, so the player starts
  // facing the way it turned them; the game state lets turning go again later.
  LevelGates::PostReset_CanRotate = false;
  if (DataStorage* ds = DataStorage::instance.get().get()) ds->PostResetRotationBlocker();
  RestoreTrackingSpace();
  if (start)
    start->TeleportToThis(PlayerController::RotationType::RecalibratePlusSnap, false);
  else
    engine::Log::Error("TeleportWinObserver: no active \"TeleportStart\" point to reset the player onto");
  StartRoutine(DelayReset());
  PauseClocks(false);
  if (OnTimerReset->Count() > 0) OnTimerReset->Raise();

  // Until the reset has stood the figures up again and the game state has
  // recounted them; otherwise the slayer win would start again at once.
  co_await engine::WaitWhile([] {
    DataStorage* ds = DataStorage::instance.get().get();
    return ds && ds->badGuysCountedRemaining >= kSlayerCount;
  });
  if (engine::GameObject* scene = WinLoseAnimation.get()) engine::Destroy(scene);
  WinLoseAnimation = {};
  SetHand(true);
  EnableObjectList(chopper);
  SetMusic(true);
  if (DataStorage* ds = DataStorage::instance.get().get()) {
    ds->Lives = 3;
    ds->Balls = 25;
  }
  PlayingEndAnimation = false;
  LevelGates::CanShowTutorialCard = true;
}

// The towers are restored a moment after the placement, still under the held fade,
// and only then is the fade released: the view clears on a level already whole.
engine::Routine TeleportWinObserver::DelayReset() {
  co_await engine::WaitForSeconds(kResetDelaySeconds);
  if (auto* towers = engine::FindObjectOfType<NestedTowerHandler>()) towers->ResetBlocksUI(false);
  // The fade is released after the towers have been told to reset, so the restore begins while the
  // screen is still black.
  if (CameraEffects* fx = CameraEffects::Instance.get().get())
    fx->ChangeEffectStatus(CamEffect::BlackFade, EffectStatus::Start);
}

}  // namespace game
