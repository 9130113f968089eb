#include "game/GameModule.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/boot/ApplicationManager.h"
#include "game/core/boot/FakeSplash.h"
#include "game/core/boot/ImageSlowScale.h"
#include "game/core/boot/InitalSceneSwitch.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CamFX_BlackVignette.h"
#include "game/core/effects/CamFX_Damage.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/ExecutionOrder.h"
#include "game/core/input/InputTypes.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/core/text/TextTypes.h"
#include "game/gameplay/GameplayShellTypes.h"

#include "engine/ui/RawImage.h"
#include "engine/anim/Animator.h"

namespace game {

namespace {

// Created before the rig's PlayerController and the CameraEffects in the boot
// scene's load, since both take the camera holder when they are created.
constexpr int kCameraManagerOrder = order::kPlayerController - 2;
constexpr int kCameraEffectsOrder = order::kPlayerController - 1;

void RegisterState() {
  using D = DataStorage;
  auto b = engine::TypeRegistry::Register<D>("DataStorage").Priority(order::kDataStorage);
  b.Field("SFX_Impact_Soft", &D::SFX_Impact_Soft)
      .Field("SFX_Impact_Normal", &D::SFX_Impact_Normal)
      .Field("SFX_Impact_Reverb", &D::SFX_Impact_Reverb)
      .Field("SFX_Player_Damage", &D::SFX_Player_Damage)
      .Field("SFX_Zombie_Rise", &D::SFX_Zombie_Rise)
      .Field("SFX_Zombie_Groan", &D::SFX_Zombie_Groan)
      .Field("SFX_Zombie_Attack", &D::SFX_Zombie_Attack)
      .Field("SFX_Camera_Rotate", &D::SFX_Camera_Rotate)
      .Field("SFX_Teleport", &D::SFX_Teleport)
      .Field("SFX_Bullet_Pickup", &D::SFX_Bullet_Pickup)
      .Field("SFX_Life_Pickup", &D::SFX_Life_Pickup)
      .Field("SFX_Pickup", &D::SFX_Pickup)
      .Field("SFX_Token_Zombie", &D::SFX_Token_Zombie)
      .Field("SFX_Token_Zombie_Female", &D::SFX_Token_Zombie_Female)
      .Field("SFX_Token_Human_Male", &D::SFX_Token_Human_Male)
      .Field("SFX_Token_Human_Female", &D::SFX_Token_Human_Female)
      .Field("SFX_Bounce_Ball", &D::SFX_Bounce_Ball)
      .Field("SFX_Bounce_Pickup", &D::SFX_Bounce_Pickup)
      .Field("AmbushPixie_Template", &D::AmbushPixie_Template)
      .Field("AmbushPixieTut_Template", &D::AmbushPixieTut_Template)
      .Field("PreHit_PhyMat", &D::PreHit_PhyMat)
      .Field("PostHit_PhyMat", &D::PostHit_PhyMat)
      .Field("Ball_PhyMat", &D::Ball_PhyMat)
      .Field("Ground_PhyMat", &D::Ground_PhyMat)
      .Field("BALL_VELOCITY_COLORS", &D::BALL_VELOCITY_COLORS)
      .Field("BALL_VELOCITY_RIM_COLORS", &D::BALL_VELOCITY_RIM_COLORS)
      .Field("Ball_Velocity", &D::Ball_Velocity)
      .Field("Ball_Mass", &D::Ball_Mass)
      .Field("Block_Mass", &D::Block_Mass)
      .Field("currentSpeedIterator", &D::currentSpeedIterator)
      .Field("Coins", &D::Coins)
      .Field("BadGuysRemaining", &D::BadGuysRemaining)
      .Field("GoodGuysRemaining", &D::GoodGuysRemaining)
      .Field("Balls", &D::Balls)
      .Field("Lives", &D::Lives)
      .Field("Undos", &D::Undos)
      .Field("BadGuysMaxValue", &D::BadGuysMaxValue)
      .Field("GoodGuysMaxValue", &D::GoodGuysMaxValue)
      .Field("CopperGuysRemaining", &D::CopperGuysRemaining)
      .Field("JadeGuysRemaining", &D::JadeGuysRemaining)
      .Field("CrystalGuysRemaining", &D::CrystalGuysRemaining)
      .Field("AmbushZombieBonus", &D::AmbushZombieBonus)
      .Field("TutHeartCount", &D::TutHeartCount)
      .Field("badGuysCountedRemaining", &D::badGuysCountedRemaining)
      .Field("HasCopper", &D::HasCopper)
      .Field("HasJade", &D::HasJade)
      .Field("HasCrystal", &D::HasCrystal)
      .Field("massUpdated", &D::massUpdated)
      .Field("GameWon", &D::GameWon);
}

template <class T>
void RegisterFlash(const char* name) {
  auto b = engine::TypeRegistry::Register<T>(name);
  b.Field("FadeImage", static_cast<FadeImageRef T::*>(&CamFX_Flash::FadeImage));
  b.Field("fadeSpeed", static_cast<float T::*>(&CamFX_Flash::fadeSpeed))
      .Field("timeWait", static_cast<float T::*>(&CamFX_Flash::timeWait));
}

void RegisterEffects() {
  engine::TypeRegistry::Register<CameraEffects>("CameraEffects")
      .Priority(kCameraEffectsOrder)
      .Field("Effects", &CameraEffects::Effects);
  auto fade = engine::TypeRegistry::Register<CamFX_BlackFade>("CamFX_BlackFade");
  fade.Field("FadeImage", &CamFX_BlackFade::FadeImage);
  fade.Field("fadeSpeed", &CamFX_BlackFade::fadeSpeed);
  RegisterFlash<CamFX_Damage>("CamFX_Damage");
  RegisterFlash<CamFX_BlackVignette>("CamFX_BlackVignette");
}

void RegisterPlatformAndPlayer() {
  engine::TypeRegistry::Register<PlatformManager>("PlatformManager");
  engine::TypeRegistry::Register<CameraManager>("CameraManager")
      .Priority(kCameraManagerOrder)
      .Field("m_CameraList", &CameraManager::m_CameraList);
  using P = PlayerController;
  engine::TypeRegistry::Register<P>("PlayerController")
      .Priority(order::kPlayerController)
      .Field("IntroMan", &P::IntroMan)
      .Field("OpeningCutscene", &P::OpeningCutscene)
      .Field("TutorialCards", &P::TutorialCards)
      .Field("ShouldFadeOut", &P::ShouldFadeOut)
      .Field("teleportTutorial", &P::teleportTutorial);
}

void RegisterBoot() {
  using I = InitalSceneSwitch;
  engine::TypeRegistry::Register<I>("InitalSceneSwitch")
      .Field("playerController", &I::playerController)
      .Field("cameraManager", &I::cameraManager)
      .Field("fakeSplash", &I::fakeSplash)
      .Field("RealSplash", &I::RealSplash)
      .Field("Timer", &I::Timer);
  auto splash = engine::TypeRegistry::Register<FakeSplash>("FakeSplash");
  splash.Field("anim", &FakeSplash::anim);
  engine::TypeRegistry::Register<ImageSlowScale>("ImageSlowScale");
  engine::TypeRegistry::Register<ApplicationManager>("ApplicationManager")
      .Method("Quit", &ApplicationManager::Quit);
}

}  // namespace

void RegisterGameTypes() {
  RegisterInputTypes();
  RegisterGameplayShellTypes();
  RegisterState();
  engine::TypeRegistry::Register<AudioManager>("AudioManager");
  RegisterEffects();
  RegisterPlatformAndPlayer();
  RegisterBoot();
  RegisterTextTypes();
}

void AddToReport(nlohmann::json& report) {
  nlohmann::json g;
  g["SPLASHES_DONE"] = DataStorage::SPLASHES_DONE.get();
  g["platform"] = ToString(PlatformManager::VR_Platform());
  g["activeSceneIndex"] = engine::SceneManager::activeSceneBuildIndex();
  if (DataStorage* ds = DataStorage::instance.get().get()) {
    g["balls"] = ds->Balls;
    g["lives"] = ds->Lives;
    g["speedStep"] = ds->currentSpeedIterator;
    g["ballVelocity"] = ds->Ball_Velocity;
    g["zombiesDown"] = ds->badGuysCountedRemaining;
    g["gameWon"] = ds->GameWon;
  } else {
    g["gameState"] = nullptr;
  }
  if (CameraEffects* fx = CameraEffects::Instance.get().get()) {
    g["blackFadePlaying"] = fx->isPlaying(CamEffect::BlackFade);
    if (CamFX_BlackFade* bf = fx->BlackFade()) g["blackFadeAlpha"] = bf->fadeAlpha;
  }
  if (auto* boot = InitalSceneSwitch::instanceForReport()) g["boot"] = boot->ReportState();
  if (auto* pc = engine::FindObjectOfType<PlayerController>()) {
    // The snap turns show as the yaw of the eye's parent (the tracking space).
    if (engine::Transform* p = pc->P()) g["turnYaw"] = p->eulerAngles().y;
    g["rigPosition"] = {pc->transform()->position().x, pc->transform()->position().y, pc->transform()->position().z};
  }
  report["game"] = g;
}

}  // namespace game
