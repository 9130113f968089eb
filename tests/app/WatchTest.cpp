#include <gtest/gtest.h>

#include "app/Modules.h"
#include "app/Watch.h"
#include "engine/core/Assets.h"

using namespace stackfall;

class WatchNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterModules(); }
};

TEST_F(WatchNames, ResolvesTypesThenAuthoredObjects) {
  struct Good { const char* spec; bool byType; };
  const Good good[] = {
      {"DataStorage.Balls", true},            // a type and a field it declares
      {"PlayerController.position", false},   // also an object's name: objects have a position
      {"TextTable.activeSelf", false},
  };
  for (const Good& g : good) {
    WatchList w;
    std::string err;
    ASSERT_TRUE(w.Resolve({g.spec}, engine::Assets::Root(), err)) << g.spec << ": " << err;
    EXPECT_EQ(w.watches()[0].byType, g.byType) << g.spec;
  }
}

TEST_F(WatchNames, UnknownNamesAreErrorsThatSayWhy) {
  struct Bad { const char* spec; const char* msg; };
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
