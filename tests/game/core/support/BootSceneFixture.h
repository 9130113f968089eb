#pragma once
// For tests that load the real boot scene themselves: every game type, the
// project's own settings (the layers and tags the scenes are authored
// against, read again before and after each test so one that replaced them
// leaves nothing behind) and the input system the rig's controls bind to.
// The platform and the headset family are the test's to choose.
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XrSystem.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {

class BootSceneFixture : public engine::test::WorldFixture {
 protected:
  /// Runs before each test, before any scene is loaded.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
    engine::ProjectSettings::Reload();
    engine::InputSystem::Current();
  }
  /// Runs after each test, once its world is done with the settings.
  void TearDown() override {
    engine::ProjectSettings::Reload();
    WorldFixture::TearDown();
  }
  /// The simulated headset and controllers of this test's world.
  engine::xr::DeviceModel& devices() { return engine::xr::XrSystem::Current().devices(); }
};

}  // namespace game::test
