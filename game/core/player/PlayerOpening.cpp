#include "game/core/player/PlayerOpening.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/Controls.h"
#include "game/core/player/CollectablePickup.h"
#include "game/core/player/LaunchedBall.h"
#include "game/core/player/PlacementPoint.h"
#include "game/core/player/PlayerController.h"
#include "game/core/player/ShootingGallery.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/LevelClock.h"
#include "game/core/state/LevelGates.h"

namespace game {

namespace {

constexpr int kGalleryBalls = 25;
constexpr int kGalleryLives = 3;
constexpr float kAfterGallery = 0.3f;
constexpr float kBeforeCutscene = 0.25f;
// The cutscene's closing fade starts once this little is left.
constexpr float kFadeOutLeft = 0.5f;
// Back in the cutscene: nearly black at once.
constexpr float kSkipAlpha = 0.99f;
// The cutscene closes once the fade has passed full black and fallen to this.
// A skip plays the fade at 0.99; without one the closing fade starts with
// just under half a second left, and at the scenes' fade speed (4) it is black
// 0.225 s later, well before the time is up. A slower fade would still be
// rising when the time runs out, and the close would be seen.
constexpr float kCloseAlpha = 0.95f;
// Play is handed over once the fade has fallen to this.
constexpr float kHandOverAlpha = 0.9f;
// A fade this far gone at the hand-over is played once more, so the view does not clear early.
constexpr float kReplayAlpha = 0.3f;
constexpr float kBeforeRelease = 0.7f;
constexpr float kBetweenForceQuits = 0.4f;
constexpr const char* kCamAnimBool = "ShouldPlayCamAnim";

// A scene-wide lookup by name (active objects only); a missing object is said
// once here and the opening goes on without it, so it always reaches play.
engine::GameObject* Named(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go)
    engine::Log::Error(std::string("PlayerController: the opening found no active object \"") + name +
                       "\" in the scene; it goes on without it");
  return go;
}

engine::GameObject* FirstChild(engine::GameObject* go) {
  if (!go || go->transform()->childCount() == 0) return nullptr;
  return go->transform()->GetChild(0)->gameObject();
}

// The animator of the sign's first child, which swings the sign for the cutscene.
engine::anim::Animator* SignAnimator() {
  engine::GameObject* sign = Named("Swinging_Controller_Sign");
  engine::GameObject* child = FirstChild(sign);
  auto* anim = child ? child->GetComponent<engine::anim::Animator>() : nullptr;
  if (sign && !anim)
    engine::Log::Error(
        "PlayerController: \"Swinging_Controller_Sign\" has no first child with an animator; "
        "the sign does not swing");
  return anim;
}

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.get()) go->SetActive(on);
}

// The gallery's and the hand-over's counters: 25 balls and 3 lives, each
// written only when it differs (a write would show on the boards as a change).
void RefillCounters() {
  DataStorage* ds = DataStorage::instance.get().get();
  if (!ds) return;
  if (ds->Balls != kGalleryBalls) ds->Balls = kGalleryBalls;
  if (ds->Lives != kGalleryLives) ds->Lives = kGalleryLives;
}

void PauseClocks(bool paused) {
  for (LevelClock* t : engine::FindObjectsOfType<LevelClock>()) {
    if (paused) engine::Log::Info("Paused a Timer");
    t->SetPaused(paused);
  }
}

CameraEffects* Effects() { return CameraEffects::Instance.get().get(); }

// Slot 0 as the black fade the opening reads and writes. Anything else there
// is said (once per lookup) and the opening runs on without waiting on alpha.
CamFX_BlackFade* SlotZeroFade() {
  CameraEffects* fx = Effects();
  if (!fx) {
    engine::Log::Error("PlayerController: no CameraEffects; the opening runs without its black fade");
    return nullptr;
  }
  CamFX_BlackFade* fade = fx->BlackFade();
  if (!fade)
    engine::Log::Error(
        "PlayerController: effect slot 0 is not a CamFX_BlackFade; the opening runs without "
        "waiting on the fade");
  return fade;
}

float AlphaOf(const engine::Handle<CamFX_BlackFade>& fade) {
  const CamFX_BlackFade* f = fade.get();
  return f ? f->fadeAlpha : 0.0f;
}

bool NameSaysTutorial(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("tutorial") != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------- start

void PlayerOpening::CheckStartPoint() {
  // The opening waits until the start point has placed the rig, which it
  // tells by the rig leaving the origin; a start point at the origin (or none)
  // would keep it waiting in black for ever.
  engine::GameObject* start = engine::GameObject::Find("TeleportStart");
  waitForStartPlacement_ = false;
  if (!start)
    engine::Log::Error(
        "PlayerController: the game scene has no active \"TeleportStart\"; the opening places "
        "nobody and does not wait for the placement");
  else if (start->transform()->position() == engine::Vector3::zero())
    engine::Log::Error(
        "PlayerController: \"TeleportStart\" stands at the origin (0, 0, 0), where the opening "
        "cannot tell that it placed the rig; move it (the opening does not wait for the placement)");
  else
    waitForStartPlacement_ = true;
}

bool PlayerOpening::SkipPressed() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Backslash)) return true;
  const Controls* c = Controls::Live();
  if (!c) return false;
  return c->GetButtonState(ZelkButton::Action) == ButtonState::Pressed ||
         c->GetButtonState(ZelkButton::Back) == ButtonState::Pressed ||
         c->GetButtonState(ZelkButton::Menu) == ButtonState::Pressed;
}

void PlayerOpening::Mark(const char* moment) {
  openingTimes_.emplace(moment, engine::Time::UnscaledTimeDouble());
  // Scripted runs count their input from these moments ("after": "play"),
  // since when they come depends on the load and on the skips.
  engine::World::Current().GetSubsystem<engine::Timeline>().Reach(moment);
}

void PlayerOpening::Report(nlohmann::json& out) const {
  out = nlohmann::json::object();
  for (const auto& [moment, t] : openingTimes_) out[moment] = t;
}

// ---------------------------------------------------------------- the routine

engine::Routine PlayerOpening::Run() {
  LevelGates::CanShowTutorialCard = false;
  // Shut at once, not after the boot: a press during the splash would
  // otherwise fire a real ball the moment the game state exists.
  LevelGates::CanFire = false;
  while (!DataStorage::SPLASHES_DONE) co_await engine::NextFrame();

  fade = engine::Handle<CamFX_BlackFade>(SlotZeroFade());
  SilenceLevel();
  while (waitForStartPlacement_ && rig_->transform()->position() == engine::Vector3::zero())
    co_await engine::NextFrame();

  StartGallery();
  continueGallery = true;
  for (;;) {
    if (!continueGallery || LevelGates::TutorialFinished) break;
    RefillCounters();
    co_await engine::NextFrame();
    if (SkipPressed()) {
      LevelGates::TutorialFinished = true;
      continueGallery = false;
    }
  }
  co_await engine::WaitForSeconds(kAfterGallery);

  PlayOwnFade();
  co_await engine::WaitForSeconds(kBeforeCutscene);

  // The cutscene.
  if (ShootingGallery* g = gallery.get()) g->gameObject()->SetActive(false);
  if (engine::GameObject* scene = FirstChild(Named("OpeningCutscene"))) scene->SetActive(true);
  if (engine::anim::Animator* sign = SignAnimator()) sign->SetTrigger("PlayHeli");
  // The rig's camera move plays while this bool is set; nothing else sets it.
  if (engine::anim::Animator* a = rig_->m_animator.get()) a->SetBool(kCamAnimBool, true);
  Mark("cutscene");
  remaining = kCutsceneSeconds;
  startFade = false;
  while (remaining > 0.0f) {
    if (SkipPressed()) {
      remaining = 0.0f;
      PlayOwnFade();
      if (CamFX_BlackFade* f = fade.get()) f->fadeAlpha = kSkipAlpha;
      // The camera move goes back behind the black, before the animator is
      // switched off where it stands.
      if (engine::anim::Animator* a = rig_->m_animator.get()) a->SetBool(kCamAnimBool, false);
      break;
    }
    if (rig_->ShouldFadeOut && !startFade) {
      PlayOwnFade();
      if (engine::anim::Animator* a = rig_->m_animator.get()) a->SetBool(kCamAnimBool, false);
      startFade = true;
    }
    remaining -= engine::Time::DeltaTime();
    if (remaining < kFadeOutLeft) rig_->ShouldFadeOut = true;
    co_await engine::NextFrame();
  }
  while (AlphaOf(fade) > kCloseAlpha) co_await engine::NextFrame();

  CloseCutscene();
  while (AlphaOf(fade) > kHandOverAlpha) co_await engine::NextFrame();

  HandOverToPlay();
  co_await engine::WaitForSeconds(kBeforeRelease);

  // The release.
  LevelGates::CanShowTutorialCard = true;
  SetActive(rig_->teleportTutorial, true);
  gallery = engine::Handle<ShootingGallery>();
  fade = engine::Handle<CamFX_BlackFade>(SlotZeroFade());
  for (int i = 0; i < 3; ++i) {
    if (i > 0) co_await engine::WaitForSeconds(kBetweenForceQuits);
    // Only a fade that is still the opening's own is forced off. One played
    // since (a teleport selected once the help card is allowed again) covers a
    // move of its own: cut, the move would be seen. It clears by itself.
    if (CamFX_BlackFade* f = fade.get(); f && f->plays() == ownFadePlays_) f->ForceQuit();
    if (i == 0) Mark("play");
  }
  Mark("released");
}

// ---------------------------------------------------------------- its steps

void PlayerOpening::PlayOwnFade() {
  CameraEffects* fx = Effects();
  if (!fx) return;
  fx->PlayEffect(CamEffect::BlackFade);
  if (const CamFX_BlackFade* f = fx->BlackFade()) ownFadePlays_ = f->plays();
}

void PlayerOpening::SilenceLevel() {
  // The boot left the fade held black: it stays so while the level is silenced.
  if (CameraEffects* fx = Effects()) fx->ChangeEffectStatus(CamEffect::BlackFade, EffectStatus::Pause);
  PauseClocks(true);
  LevelGates::CanFire = false;
  rig_->TutorialCards = Named("TutorialCards");
  SetActive(rig_->TutorialCards, false);
  rig_->teleportTutorial = Named("Intro_Objects");
  SetActive(rig_->teleportTutorial, false);
}

void PlayerOpening::StartGallery() {
  if (CameraEffects* fx = Effects()) fx->ChangeEffectStatus(CamEffect::BlackFade, EffectStatus::Start);
  engine::GameObject* startObject = Named("TeleportStart");
  PlacementPoint* start = startObject ? startObject->GetComponent<PlacementPoint>() : nullptr;
  if (start)
    start->TeleportToThis(PlayerController::RotationType::RotDefault, false);
  else if (startObject)
    engine::Log::Error("PlayerController: \"TeleportStart\" has no TeleportPoint; the opening places nobody");
  // A rig without its hand object simply shows none.
  SetActive(rig_->PlayerHand, true);
  gallery = engine::Handle<ShootingGallery>(engine::FindObjectOfType<ShootingGallery>());
  if (ShootingGallery* g = gallery.get()) {
    engine::Transform* t = g->transform();
    for (int i = 0; i < 2; ++i) {
      if (i < t->childCount())
        t->GetChild(i)->gameObject()->SetActive(true);
      else
        engine::Log::Error("PlayerController: the GalleryTutorial on \"" + g->gameObject()->name() +
                           "\" has no child " + std::to_string(i) + " to show");
    }
  } else {
    engine::Log::Error("PlayerController: the scene has no active GalleryTutorial; the gallery shows nothing");
  }
  Mark("gallery");
}

void PlayerOpening::CloseCutscene() {
  rig_->IntroMan = Named("IntroCutscene");
  rig_->OpeningCutscene = Named("OpeningCutscene");
  if (engine::anim::Animator* a = rig_->m_animator.get()) a->SetEnabled(false);
  if (engine::anim::Animator* sign = SignAnimator()) sign->SetTrigger("AnimDone");
  SetActive(rig_->IntroMan, false);
  SetActive(rig_->OpeningCutscene, false);
  SetActive(rig_->TutorialCards, true);
  SetActive(rig_->PlayerHand, true);
}

void PlayerOpening::HandOverToPlay() {
  PauseClocks(false);
  if (CamFX_BlackFade* f = fade.get(); f && f->fadeAlpha <= kReplayAlpha) PlayOwnFade();
  if (ShootingGallery* g = gallery.get()) g->gameObject()->SetActive(false);
  RefillCounters();
  SetActive(rig_->PlayerHand, true);
  LevelGates::CanFire = true;
  for (LaunchedBall* b : engine::FindObjectsOfType<LaunchedBall>()) b->HandleDestroy();
  // The gallery's pickups stay where they are, without their pickup behaviour.
  // They are searched among inactive objects too: the gallery was switched off
  // just above, and an active-only search would leave its pickups collectable
  // for the next time anything shows them.
  for (CollectablePickup* p : engine::FindObjectsOfType<CollectablePickup>(true))
    if (NameSaysTutorial(p->gameObject()->name())) engine::Destroy(p);
  Mark("handOver");
}

}  // namespace game
