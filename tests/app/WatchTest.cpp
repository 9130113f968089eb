#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Modules.h"
#include "app/Watch.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

using namespace stackfall;

class WatchNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterModules(); }
};

TEST_F(WatchNames, ResolvesTypesThenAuthoredObjects) {
  struct Good {
    const char* spec;
    bool byType;
  };
  const Good good[] = {
      {"DataStorage.Balls", true},           // a type and a field it declares
      {"PlayerController.position", false},  // also an object's name: objects have a position
      {"TextTable.activeSelf", false},
      {"Float.activeSelf", false},  // an authored object with no components of its own
      {"game.canFire", false},      // a key of the report's "game" object
  };
  for (const Good& g : good) {
    WatchList w;
    std::string err;
    ASSERT_TRUE(w.Resolve({g.spec}, engine::Assets::Root(), err)) << g.spec << ": " << err;
    EXPECT_EQ(w.watches()[0].byType, g.byType) << g.spec;
  }
}

TEST_F(WatchNames, UnknownNamesAreErrorsThatSayWhy) {
  struct Bad {
    const char* spec;
    const char* msg;
  };
  const Bad bad[] = {
      {"DataStorage", "expected NAME.FIELD"},
      {".Balls", "expected NAME.FIELD"},
      {"DataStorage.", "expected NAME.FIELD"},
      {"NoSuchThing.x", "\"NoSuchThing\" is neither a registered component type nor an object"},
      {"DataStorage.NoSuchField", "its fields: "},
      {"TextTable.NoSuchField", "no component of the object \"TextTable\""},
  };
  for (const Bad& b : bad) {
    WatchList w;
    std::string err;
    EXPECT_FALSE(w.Resolve({"DataStorage.Balls", b.spec}, engine::Assets::Root(), err)) << b.spec;
    EXPECT_NE(err.find(b.msg), std::string::npos) << b.spec << ": " << err;
    EXPECT_NE(err.find(b.spec), std::string::npos) << "the message names the watch: " << err;
  }
}

// "game.KEY" reads the report's "game" object as it stands: null for a key it
// does not have (yet), the value once it does.
TEST_F(WatchNames, GameKeysReadTheReport) {
  WatchList w;
  std::string err;
  ASSERT_TRUE(w.Resolve({"game.canFire", "game.noSuchKey", "game.SPLASHES_DONE"}, engine::Assets::Root(), err)) << err;
  EXPECT_TRUE(w.watches()[0].byReport);
  engine::World world;
  nlohmann::json v = w.Sample(world);
  EXPECT_EQ(v["game.canFire"], true);
  EXPECT_TRUE(v["game.noSuchKey"].is_null());
  EXPECT_EQ(v["game.SPLASHES_DONE"], false);
}
