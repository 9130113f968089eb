// The bake from scene colliders and its errors, and path queries over the mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshVolume.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/nav/NavFixture.h"

namespace engine::nav::test {
namespace {

class NavMeshTest : public NavFixture {};

TEST_F(NavMeshTest, PathGoesThroughTheDoorwayOfAWall) {
  Floor();
  // A wall across x = 0 with a 3 m doorway at its north end (z 6.5 to 9.5).
  Box("Wall", {0, 1, -2}, {0.4f, 2, 17});
  NavMeshVolume* v = Volume({0, 0, 0}, {20, 4, 20});
  ASSERT_TRUE(v->baked()) << v->bakeError();
  Path p;
  v->mesh().FindPath({-5, 0, -5}, {5, 0, -5}, p);
  ASSERT_FALSE(p.error) << p.errorLog;
  // A straight walk would be only a start and an end; the detour needs at least one bend between
  // them.
  ASSERT_GE(p.vectorPath.size(), 3u);
  EXPECT_NEAR(p.vectorPath.front().x, -5, 0.05f);
  EXPECT_NEAR(p.vectorPath.back().x, 5, 0.05f);
  bool throughDoor = false;
  for (Vector3 w : p.vectorPath) {
    EXPECT_NEAR(w.y, 0, 0.25f);  // on the floor's top
    // The wall covers z from -2 - 8.5 = -10.5 to 6.5, past the floor's edge at -10, so a path that
    // crosses x = 0 on the floor must do so above z = 6.
    if (w.z > 6.0f) throughDoor = true;
  }
  EXPECT_TRUE(throughDoor);
  // From (-5, -5) to (0, 7) is sqrt(25 + 144) = 13 m, so the detour has to exceed 2 * 13 - 1 = 25
  // m, where the straight line would be 10 m.
  EXPECT_GT(Length(p.vectorPath), 2 * Vector3::Distance({-5, 0, -5}, {0, 0, 7}) - 1);
}

TEST_F(NavMeshTest, OnlyStaticSolidCollidersOnTheVolumesLayersAreBaked) {
  // A box across the middle of a 20 m floor closes the way from west to east
  // only when it is baked; every other kind is left out.
  struct Case {
    const char* what;
    std::string layer;
    bool trigger, body, inactive;
    bool blocks;
  };
  const Case cases[] = {
      {"static environment box", "Environment", false, false, false, true},
      {"box on the Default layer", "Default", false, false, false, false},
      {"trigger", "Environment", true, false, false, false},
      {"box with a rigid body", "Environment", false, true, false, false},
      {"inactive box", "Environment", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a new world the walls and floors of earlier cases would be baked into this one.
    Fresh();
    Floor();
    // At 22 m the wall reaches z = -11 and 11, beyond the 20 m floor on both sides, so no gap is
    // left to walk around it.
    GameObject* wall = Box("Wall", {0, 1, 0}, {0.6f, 2, 22}, c.layer);
    if (c.trigger) wall->GetComponent<Collider>()->SetIsTrigger(true);
    // Even a kinematic body, which forces do not move, has to keep the box out of the bake.
    if (c.body) wall->AddComponent<Rigidbody>()->SetIsKinematic(true);
    if (c.inactive) wall->SetActive(false);
    NavMeshVolume* v = Volume({0, 0, 0}, {20, 4, 20});
    ASSERT_TRUE(v->baked()) << v->bakeError();
    Path p;
    v->mesh().FindPath({-5, 0, 0}, {5, 0, 0}, p);
    EXPECT_EQ(p.error, c.blocks) << p.errorLog;
  }
}

TEST_F(NavMeshTest, OnlyTheVolumesBoxIsBaked) {
  Floor();
  NavMeshVolume* v = Volume({5, 0, 5}, {6, 4, 6});  // x and z from 2 to 8
  ASSERT_TRUE(v->baked()) << v->bakeError();
  Vector3 on;
  EXPECT_TRUE(v->mesh().SamplePosition({5, 0, 5}, 0.5f, on));
  // The floor does lie under (-5, -5); the point is off the mesh only because the volume's box
  // ends at 2.
  EXPECT_FALSE(v->mesh().SamplePosition({-5, 0, -5}, 0.5f, on));
  Path p;
  v->mesh().FindPath({4, 0, 4}, {-5, 0, -5}, p);
  EXPECT_TRUE(p.error);
}

TEST_F(NavMeshTest, BadVolumesFailWithAClearErrorOnce) {
  struct Case {
    const char* what;
    bool floor;
    Vector3 size;
    float cellSize;
    const char* says;
  };
  const Case cases[] = {
      {"no geometry", false, {10, 4, 10}, 0.2f, "no static collider on the layers Floor, Environment"},
      {"zero size", true, {10, 0, 10}, 0.2f, "bounds are empty"},
      {"zero cell size", true, {10, 4, 10}, 0.0f, "cell size"},
      {"grid too large", true, {10, 4, 10}, 0.001f, "at most 4096"},
      {"volume in the air", true, {10, 1, 10}, 0.2f, "no static collider"},
  };
  // Each case gets an empty world and an empty log, because the counts below expect exactly one
  // error per case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    log->Clear();
    if (c.floor) Floor();
    // The raised volume spans y from 4.5 to 5.5, clear of the floor's top at 0. The oversized grid
    // comes from 10 m / 0.001 m = 10000 cells a side, above the limit of 4096.
    NavMeshVolume* v = Volume({0, std::string(c.what) == "volume in the air" ? 5.0f : 0.0f, 0}, c.size,
                              [&](NavMeshVolume& nv) { nv.cellSize = c.cellSize; });
    Frames(2);  // baked when created, and not again
    EXPECT_FALSE(v->baked());
    EXPECT_NE(v->bakeError().find(c.says), std::string::npos) << v->bakeError();
    EXPECT_EQ(log->Count(LogLevel::Error, "NavMeshVolume on \"Volume\": cannot bake"), 1);
    Path p;
    // A query on a failed volume must report an error through the path and leave the log alone,
    // which the second count checks.
    v->mesh().FindPath({0, 0, 0}, {1, 0, 1}, p);  // no second bake, no crash
    EXPECT_TRUE(p.error);
    EXPECT_EQ(p.errorLog, "no navigation mesh");
    EXPECT_EQ(log->Count(LogLevel::Error, "cannot bake"), 1);
  }
}

TEST_F(NavMeshTest, DirectBakeRefusesBrokenInput) {
  // The mesh and the settings are shared by the cases, so the loop sets both agent height and
  // agent radius each time.
  NavMesh m;
  BakeSettings s;
  BakeInput in;
  in.boundsMin = {0, -1, 0};
  in.boundsMax = {4, 1, 4};
  in.vertices = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
  struct Case {
    const char* what;
    std::vector<int> tris;
    Vector3 v0;
    float agentHeight;
    const char* says;
  };
  const Case cases[] = {
      {"index out of range", {0, 1, 7}, {0, 0, 0}, 2.0f, "names a vertex that does not exist"},
      {"not a multiple of 3", {0, 1}, {0, 0, 0}, 2.0f, "not a multiple of 3"},
      {"vertex not finite", {0, 1, 2}, {NAN, 0, 0}, 2.0f, "not finite"},
      {"agent height zero", {0, 1, 2}, {0, 0, 0}, 0.0f, "agent height"},
      {"agent wider than the floor", {0, 1, 2}, {0, 0, 0}, 2.0f, "nothing inside the bounds is walkable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BakeInput bad = in;
    bad.triangles = c.tris;
    bad.vertices[0] = c.v0;
    s.agentHeight = c.agentHeight;
    // The triangle's legs are 4 m, so its inscribed circle has a radius of about 1.17 m and no
    // point on it is 3 m from every edge. With a radius of 0.5 some floor would remain, and the
    // other cases fail for their own reason.
    s.agentRadius = std::string(c.what) == "agent wider than the floor" ? 3.0f : 0.5f;
    std::string err;
    EXPECT_FALSE(m.Bake(bad, s, err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_FALSE(m.baked());
  }
}

TEST_F(NavMeshTest, EndsOffTheMeshOrOutOfReachAreErrors) {
  Floor();
  // A wall from one edge of the floor to the other, a room of 5 m in one corner.
  Box("WallX", {5, 1, 7.5f}, {0.6f, 2, 5.4f});
  // Both walls run from about 4.7 to 10.2, crossing each other near (5, 5) and passing the floor's
  // edge at 10, which seals off the corner around (8, 8).
  Box("WallZ", {7.5f, 1, 5}, {5.4f, 2, 0.6f});
  NavMeshVolume* v = Volume({0, 0, 0}, {20, 4, 20});
  ASSERT_TRUE(v->baked()) << v->bakeError();
  struct Case {
    Vector3 start, end;
    const char* says;
  };
  // The start at y = 30 is above the floor in x and z, so it is refused for its height alone.
  const Case cases[] = {
      {{0, 0, 0}, {8, 0, 8}, "the end cannot be reached"},
      {{0, 0, 0}, {0, 0, 40}, "the end is not on the navigation mesh"},
      {{0, 30, 0}, {1, 0, 1}, "the start is not on the navigation mesh"},
      {{0, 0, 0}, {NAN, 0, 1}, "not finite"},
  };
  for (const Case& c : cases) {
    Path p;
    // A leftover point stands in the path beforehand, so the empty check below proves that a
    // failed query clears old results.
    p.vectorPath.push_back({1, 2, 3});
    v->mesh().FindPath(c.start, c.end, p);
    EXPECT_TRUE(p.error);
    EXPECT_TRUE(p.vectorPath.empty());
    EXPECT_NE(p.errorLog.find(c.says), std::string::npos) << p.errorLog;
  }
  Path p;
  bool partial = false;
  v->mesh().FindPathPartial({0, 0, 0}, {8, 0, 8}, p, partial);
  ASSERT_FALSE(p.error);
  EXPECT_TRUE(partial);
  // The partial path has to end short of WallX, which is centred on x = 5, and not at the
  // requested x = 8.
  EXPECT_LT(p.vectorPath.back().x, 5);
}

}  // namespace
}  // namespace engine::nav::test
