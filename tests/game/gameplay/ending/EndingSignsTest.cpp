// The helipad's two signs: the zombies-to-go count and the smoke's colour,
// both following the game state, which may come later than they do.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ending/EndSmoke.h"
#include "game/gameplay/ending/HelipadZombieCounter.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

class EndingSignsTest : public GameplayFixture {};

TEST_F(EndingSignsTest, TheCounterShowsTheZombiesStillNeededAndWaitsForTheGameState) {
  auto* text = engine::GameObject::Create("ZombiesToGo")->AddComponent<engine::ui::Text>();
  text->text = "--";
  auto* counter = engine::GameObject::Create("HelipadSign")->AddComponent<HelipadZombieCounter>();
  counter->Counter_ZombiesToGo = text;
  Frames(2);
  EXPECT_EQ(text->text, "--") << "no game state yet: nothing written";

  DataStorage* ds = MakeState();
  const std::pair<int, const char*> cases[] = {{0, "80"}, {1, "79"}, {79, "1"}, {80, "0"}, {97, "0"}, {-3, "80"}};
  for (const auto& [down, shown] : cases) {
    SCOPED_TRACE(down);
    ds->badGuysCountedRemaining = down;
    counter->OnUpdate();  // the recount would overwrite the value a frame on
    EXPECT_EQ(text->text, shown);
  }
}

TEST_F(EndingSignsTest, TheSmokeTakesTheWinColourWhenWonAndTheOtherAgainAfterTheReset) {
  const engine::Color cannot{0.4f, 0.4f, 0.4f, 1}, can{0.2f, 1, 0.3f, 1}, authored{1, 1, 1, 1};
  auto make = [&] {
    engine::GameObject* go = MakeInactive("EndSmoke");
    go->AddComponent<engine::render::ParticleSystem>()->main.startColor = authored;
    auto* smoke = go->AddComponent<EndSmoke>();
    smoke->CannotWinColor = cannot;
    smoke->CanWinColor = can;
    go->SetActive(true);
    return smoke;
  };
  // Created before the game state exists: it waits for it instead of failing.
  EndSmoke* smoke = make();
  Frames(1);
  EXPECT_EQ(smoke->particles->main.startColor, authored);
  DataStorage* ds = MakeState();
  struct Step {
    bool won;
    engine::Color colour;
  };
  const Step steps[] = {{false, authored}, {true, can}, {true, can}, {false, cannot}, {true, can}};
  for (const Step& s : steps) {
    ds->GameWon = s.won;
    smoke->OnUpdate();  // the game state rewrites GameWon in its own step
    EXPECT_EQ(smoke->particles->main.startColor, s.colour);
    EXPECT_EQ(smoke->lastCheck, s.won);
  }
}

}  // namespace
}  // namespace game::test
