#pragma once
// The headless test world: a fresh World per test, a seeded random source,
// the fixed frame time of the standalone headsets (1/72 s), a log capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine::test {

inline constexpr float kFrame = 1.0f / 72.0f;

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Steps n frames of dt.
  void Frames(int n, float dt = kFrame) { world->RunFrames(n, dt); }
  /// Steps frames until seconds of frame time have passed (rounded up to whole frames).
  void Seconds(float s, float dt = kFrame);

  std::unique_ptr<World> world;
  std::unique_ptr<LogCapture> log;
};

/// Writes text to a file in the temporary folder whose name is unique to this
/// process and call (CTest runs the tests of one binary in parallel) and returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

/// Registers the core component types used by the engine tests (idempotent).
void RegisterTestTypes();

}  // namespace engine::test
