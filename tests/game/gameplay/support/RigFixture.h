#pragma once
// The world most single-system gameplay tests start from: the player rig with
// the boot over, a default game state and the level's win/lose observer, built
// before any frame runs. Tests add their own pieces in their SetUp after
// RigFixture::SetUp and step the frames they need themselves.
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {

class RigFixture : public GameplayFixture {
 protected:
  /// Runs before each test: builds the rig, the state and the observer; no frame has run yet.
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    ds = MakeState();
    MakeObserver();
  }

  /// The game state SetUp made; valid for the whole test.
  DataStorage* ds = nullptr;
};

}  // namespace game::test
