// Where the authored boot scene puts the ball factory, and what that means
// for a ball in flight: balls are made as the factory's children, so a factory
// carried by the player rig would drag every shot along with a teleport or a
// snap turn. Runs the real boot scene into the game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/input/Controls.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/balls/BallLauncher.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::Vector3;

class BallFactoryPlacementTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
    engine::ProjectSettings::Reload();
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    // The boot hands over to the game scene (loaded additively) within a few seconds.
    for (int i = 0; i < 20 * 72 && !DataStorage::SPLASHES_DONE.get(); ++i) Frames(1);
    ASSERT_TRUE(DataStorage::SPLASHES_DONE.get());
    pc = engine::FindObjectOfType<PlayerController>();
    ASSERT_NE(pc, nullptr);
    launcher = pc->GetComponent<BallLauncher>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(Controls::Live(), nullptr);
  }
  void TearDown() override {
    engine::ProjectSettings::Reload();
    WorldFixture::TearDown();
  }
  PlayerController* pc = nullptr;
  BallLauncher* launcher = nullptr;
};

TEST_F(BallFactoryPlacementTest, FactoryIsARootTheLauncherStillReaches) {
  BallFactory* factory = launcher->m_ballFactory.get();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->transform()->parent(), nullptr);
  EXPECT_EQ(factory->gameObject()->name(), "BallFactory");
}

TEST_F(BallFactoryPlacementTest, BallStartsAtTheHandAndIgnoresTheRigBody) {
  engine::Transform* hand = Controls::Live()->controllerTransform.get();
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(pc->GetComponent<engine::CapsuleCollider>(), nullptr);
  // The rig's body is on "Player", which "Balls" never collide with, so a ball
  // made at the hand (in or next to the body) leaves it untouched.
  const int player = engine::LayerMask::NameToLayer("Player");
  const int balls = engine::LayerMask::NameToLayer("Balls");
  ASSERT_GE(player, 0);
  ASSERT_GE(balls, 0);
  EXPECT_EQ(pc->gameObject()->layer(), player);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(balls, player));
  // The factory's own place does not shift the spawn point: the ball starts at the hand.
  Ball* ball = launcher->m_ballFactory.get()->CreateBall(hand->position(), Vector3(0, 0, 1));
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->gameObject()->layer(), balls);
  EXPECT_LT((ball->transform()->position() - hand->position()).magnitude(), 1e-4f);
  EXPECT_LT((hand->position() - pc->transform()->position()).magnitude(), 1.0f);
}

TEST_F(BallFactoryPlacementTest, BallInFlightIgnoresTeleportAndSnapTurn) {
  engine::Transform* hand = Controls::Live()->controllerTransform.get();
  ASSERT_NE(hand, nullptr);
  DataStorage* ds = DataStorage::instance.get().get();
  ASSERT_NE(ds, nullptr);
  Ball* ball = launcher->m_ballFactory.get()->CreateBall(hand->position(), Vector3(0, 0, 1));
  ASSERT_NE(ball, nullptr);
  ball->LaunchBall(Vector3(0, 0, 1), ds->Ball_Velocity, ds->currentSpeedIterator, true);
  engine::Handle<engine::GameObject> go(ball->gameObject());
  // Generous per-frame bound: the launch speed covers about 0.2 m a frame; a
  // carried ball jumps by the whole teleport (10 m) or swings with the turn.
  const float maxStep = 2.0f * ds->Ball_Velocity * engine::test::kFrame + 0.1f;
  Vector3 last = go->transform()->position();
  for (int frame = 0; frame < 36 && go.get(); ++frame) {
    if (frame == 2) pc->TeleportTo(pc->transform()->position() + Vector3(10, 0, 0), engine::Quaternion::identity());
    if (frame == 4) pc->RotateInSpot(PlayerController::kSnapAngle);
    if (frame == 10)
      pc->TeleportTo(pc->transform()->position() + Vector3(0, 0, -10), engine::Quaternion::Euler(0, 90, 0),
                     PlayerController::RotationType::RotDefault);
    Frames(1);
    if (!go.get()) break;
    const Vector3 now = go->transform()->position();
    EXPECT_LT((now - last).magnitude(), maxStep) << "frame " << frame;
    last = now;
  }
}

}  // namespace
}  // namespace game
