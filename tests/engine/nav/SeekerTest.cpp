// The seeker: which graph it plans over, and its error flag.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/nav/PointGraph.h"
#include "engine/nav/Seeker.h"
#include "tests/engine/nav/NavFixture.h"

namespace engine::nav::test {
namespace {

class SeekerTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    seeker = GameObject::Create("Opponent")->AddComponent<Seeker>();
  }
  Seeker* seeker = nullptr;
};

TEST_F(SeekerTest, PlansOverItsPointGraphWhenItHasOne) {
  Floor();
  Volume({0, 0, 0}, {20, 4, 20});
  auto* g = GameObject::Create("Graph")->AddComponent<PointGraph>();
  // The nodes sit at 1.224, well above the floor's top at 0, so the height of the returned points
  // tells which of the two graphs gave the answer.
  g->SetNodes({{0, 1.224f, 0}, {8, 1.224f, 0}});
  seeker->graph = g;
  Path p = seeker->StartPath({0, 0, 0}, {8, 0, 0});
  ASSERT_FALSE(p.error);
  ASSERT_EQ(p.vectorPath.size(), 2u);
  EXPECT_FLOAT_EQ(p.vectorPath[1].y, 1.224f);
}

TEST_F(SeekerTest, WithoutAGraphPlansOverTheVolumeThatHoldsTheStart) {
  Floor();
  Volume({0, 0, 0}, {20, 4, 20});
  // The seeker's graph is left null here, which is what sends the query to the volume.
  Path p = seeker->StartPath({-5, 0, -5}, {5, 0, 5});
  ASSERT_FALSE(p.error) << p.errorLog;
  EXPECT_NEAR(p.vectorPath.back().x, 5, 0.05f);
  EXPECT_NEAR(p.vectorPath.back().y, 0, 0.25f);
}

TEST_F(SeekerTest, FailuresComeBackFlaggedWithOneWarningPerReason) {
  Path p = seeker->StartPath({0, 0, 0}, {1, 0, 1});
  EXPECT_TRUE(p.error);
  // The same failure a second time must still return an error but add no further warning.
  seeker->StartPath({0, 0, 0}, {1, 0, 1});
  EXPECT_EQ(log->Count(LogLevel::Warning, "Seeker on \"Opponent\": no path: no point graph is set"), 1);

  Floor();
  Volume({0, 0, 0}, {20, 4, 20});
  // The end lies outside the 20 m volume. This is a new reason, so it gets a warning of its own.
  p = seeker->StartPath({0, 0, 0}, {0, 0, 30});
  EXPECT_TRUE(p.error);
  EXPECT_EQ(log->Count(LogLevel::Warning, "the end is not on the navigation mesh"), 1);

  auto* g = GameObject::Create("Graph")->AddComponent<PointGraph>();
  // The volume from before could answer the next query, yet an assigned graph takes precedence
  // even when it is empty: the error comes from the graph, with no fallback to the mesh.
  seeker->graph = g;  // empty
  p = seeker->StartPath({0, 0, 0}, {1, 0, 1});
  EXPECT_TRUE(p.error);
  EXPECT_EQ(p.errorLog, "the point graph has no nodes");
}

}  // namespace
}  // namespace engine::nav::test
