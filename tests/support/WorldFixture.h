#pragma once
// The headless test world: a fresh World per test, a seeded random source,
// the fixed frame time of the standalone headsets (1/72 s), a log capture.
#include <gtest/gtest.h>

#include <memory>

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

/// Registers the core component types used by the engine tests (idempotent).
void RegisterTestTypes();

}  // namespace engine::test
