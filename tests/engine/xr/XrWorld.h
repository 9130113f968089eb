#pragma once
// A headless world with the input and headset modules registered, their
// subsystems made before the first frame, and the devices set to one family.
#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Timeline.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/Xr.h"
#include "tests/support/WorldFixture.h"

namespace engine::xr::test {

class XrWorld : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Prepare(HeadsetFamily::Oculus_Go);
  }
  /// Registers the modules and makes their subsystems (again, after a new world).
  void Prepare(HeadsetFamily family) {
    RegisterInputTypes();
    RegisterXrTypes();
    InputSystem::Current();
    devices().Configure(family);
  }
  DeviceModel& devices() { return XrSystem::Current().devices(); }
  Scene* LoadScene(const std::string& name, const std::string& json) {
    return SceneManager::LoadSceneFile(engine::test::WriteTempFile(name, json), LoadSceneMode::Additive);
  }
};

}  // namespace engine::xr::test
