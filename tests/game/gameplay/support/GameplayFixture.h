#pragma once
// A world for the gameplay tests: every game type, the Go headset, the real
// player rig (from its template, with the launcher, ball factory and warning
// manager it carries), a game state authored in code, and the level's
// win/lose observer. Presses go through the simulated remote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/xr/XrSystem.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallLauncher.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {

class GameplayFixture : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
    PlatformManager::SetPlatformForTests(Platform::Oculus_Go);
    engine::xr::XrSystem::Current().devices().Configure(engine::xr::HeadsetFamily::Oculus_Go);
  }

  engine::xr::DeviceModel& devices() { return engine::xr::XrSystem::Current().devices(); }

  /// The player rig from its template; the boot is over unless splashesDone is false.
  void BuildRig(bool splashesDone = true) {
    std::string err;
    engine::GameObject* rig = engine::Instantiate(engine::TemplateRef::Get("PlayerRig", err));
    ASSERT_NE(rig, nullptr) << err;
    pc = rig->GetComponent<PlayerController>();
    launcher = rig->GetComponent<BallLauncher>();
    warnings = rig->GetComponentInChildren<BallLivesWarningManager>();
    ASSERT_NE(launcher, nullptr);
    DataStorage::SPLASHES_DONE = splashesDone;
  }

  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, 1, 22050, std::vector<int16_t>(2205, 1000));
  }

  /// A game state with four distinct speed colours and one clip per sound list
  /// named after it, and the sound service; configure runs before it is created.
  template <class F>
  DataStorage* MakeState(F configure) {
    engine::GameObject* go = MakeInactive("DataStorage");
    auto* ds = go->AddComponent<DataStorage>();
    for (const auto& e : AudioManager::TypeTable()) {
      std::string n = "clip" + std::to_string(static_cast<int>(e.type));
      (ds->*e.clips) = {Clip(n)};
    }
    ds->SFX_Impact_Soft = {Clip("soft")};
    ds->SFX_Impact_Normal = {Clip("normal")};
    ds->SFX_Teleport = {Clip("teleport")};
    ds->SFX_Token_Zombie = {Clip("zombie_male")};
    ds->SFX_Token_Zombie_Female = {Clip("zombie_female")};
    ds->SFX_Token_Human_Male = {Clip("human_male")};
    ds->SFX_Token_Human_Female = {Clip("human_female")};
    if (!AudioManager::instance.get()) engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    ds->BALL_VELOCITY_COLORS = MakeColorTable({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}});
    ds->BALL_VELOCITY_RIM_COLORS = MakeColorTable({{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}});
    configure(*ds);
    go->SetActive(true);
    return ds;
  }
  DataStorage* MakeState() {
    return MakeState([](DataStorage&) {});
  }
  TeleportWinObserver* MakeObserver() {
    return engine::GameObject::Create("TeleportEnd")->AddComponent<TeleportWinObserver>();
  }

  /// Feeds the remote's trigger for the next frame (Action Pressed in that frame).
  void Hold(bool down) { devices().SetPressed(engine::xr::Hand::Right, engine::xr::Control::Trigger, down); }
  /// One press: a frame with Action Pressed, then a frame with it released.
  void Press() {
    Hold(true);
    Frames(1);
    Hold(false);
    Frames(1);
  }
  int Losses(const char* what = "BALLS") const {
    return log->Count(engine::LogLevel::Info, std::string("HandleLose ") + what);
  }
  /// The clips of the one-shot sounds made so far (and not yet swept), in order.
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto* go : engine::World::Current().allObjects())
      if (go->name() == "AudioInstance" && !go->isDestroyed())
        if (auto* src = go->GetComponent<engine::AudioSource>(); src && src->clip) out.push_back(src->clip->name());
    return out;
  }
  int BallCount() const { return static_cast<int>(engine::FindObjectsOfType<Ball>().size()); }

  PlayerController* pc = nullptr;
  BallLauncher* launcher = nullptr;
  BallLivesWarningManager* warnings = nullptr;
};

}  // namespace game::test
