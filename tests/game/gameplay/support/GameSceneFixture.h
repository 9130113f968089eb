#pragma once
// For tests that play the first level as the game builds it: the level's
// manifest (what the scene generator placed, with names and positions) and the
// real boot scene loaded, with the helpers those tests aim and look up with.
// The boot and the opening are still ahead when SetUp returns; each test runs
// them its own way and then calls TakeLiveGame.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {

class GameSceneFixture : public GameplayFixture {
 protected:
  /// Runs before each test: reads the manifest and loads the boot scene; no frame has run yet.
  void SetUp() override {
    GameplayFixture::SetUp();
    std::ifstream f(engine::Assets::Root() + "/scenes/GameManifest.json");
    ASSERT_TRUE(f.good());
    manifest = nlohmann::json::parse(f);
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
  }

  /// Once the boot has made them: takes the live game state and rig, then runs two frames.
  void TakeLiveGame() {
    ds = DataStorage::instance.get().get();
    ASSERT_NE(ds, nullptr);
    pc = engine::FindObjectOfType<PlayerController>();
    Frames(2);
  }

  /// Turns the remote to face a world point (through the rig's tracking space); needs TakeLiveGame first.
  void AimAt(engine::Vector3 p) {
    engine::Transform* space = pc->P();
    engine::Transform* hand = Controls::Live()->controllerTransform.get();
    const engine::Vector3 local = space->InverseTransformDirection(p - hand->position());
    const engine::xr::Pose* pose = devices().fedControllerPose(engine::xr::Hand::Right);
    devices().SetControllerPose(engine::xr::Hand::Right, {pose->position, engine::Quaternion::LookRotation(local)});
    Frames(2);
  }

  /// The live teleport point of that name, or null; safe at any time.
  static TeleportPoint* PointNamed(const std::string& name) {
    for (auto* p : engine::FindObjectsOfType<TeleportPoint>())
      if (p->gameObject()->name() == name) return p;
    return nullptr;
  }

  /// The level's manifest, read in SetUp.
  nlohmann::json manifest;
  /// The live game state; null until TakeLiveGame.
  DataStorage* ds = nullptr;
};

}  // namespace game::test
