#include "tests/support/WorldFixture.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/core/ProjectSettings.h"

namespace engine::test {

void WorldFixture::SetUp() {
  RegisterTestTypes();
  // Settings come from the game's assets folder, whatever a test later points the assets root at.
  ProjectSettings::Reload();
  ProjectSettings::Get();
  world = std::make_unique<World>();
  Random::Seed(1234);
  log = std::make_unique<LogCapture>();
}

void WorldFixture::TearDown() {
  world.reset();
  log.reset();
}

void WorldFixture::Seconds(float s, float dt) {
  // Taking off 1e-4 stops rounding error from adding a frame: a quotient of 72.00001 gives 72, not
  // 73.
  int n = static_cast<int>(std::ceil(s / dt - 1e-4f));
  Frames(n, dt);
}

std::string WriteTempFile(const std::string& name, const std::string& text) {
  static int counter = 0;
  std::string path =
      ::testing::TempDir() + "/stackfall_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + name;
  std::ofstream(path) << text;
  return path;
}

void RegisterTestTypes() {}

}  // namespace engine::test
