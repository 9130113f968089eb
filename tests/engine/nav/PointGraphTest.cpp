// The point graph: links by distance, A* order, nodes from a root, errors.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/nav/PointGraph.h"
#include "tests/engine/nav/NavFixture.h"

namespace engine::nav::test {
namespace {

class PointGraphTest : public NavFixture {
 protected:
  PointGraph* Graph(std::vector<Vector3> nodes, float maxDistance) {
    auto* g = GameObject::Create("Graph")->AddComponent<PointGraph>();
    g->maxDistance = maxDistance;
    g->SetNodes(std::move(nodes));
    return g;
  }
};

TEST_F(PointGraphTest, ShortestChainOfLinksFromNearestToNearest) {
  // 0 - 1 - 2 in a row 10 m apart; 3 beside 1 is out of 0's reach (12.8 m),
  // so the way to it runs over 1; 4 lies beyond reach of everything.
  PointGraph* g = Graph({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {10, 0, 8}, {60, 0, 0}}, 12);
  struct Case {
    Vector3 from, to;
    std::vector<int> nodes;
  };
  const Case cases[] = {
      {{-1, 0, 0}, {21, 0, 1}, {0, 1, 2}},
      {{20, 0, 0}, {0, 0, 0}, {2, 1, 0}},
      {{1, 0, 0}, {1, 0, 1}, {0}},  // both nearest the same node
      {{0, 0, 1}, {10, 0, 9}, {0, 1, 3}},
  };
  for (const Case& c : cases) {
    Path p;
    g->FindPath(c.from, c.to, p);
    ASSERT_FALSE(p.error) << p.errorLog;
    ASSERT_EQ(p.vectorPath.size(), c.nodes.size());
    for (size_t i = 0; i < c.nodes.size(); ++i) EXPECT_EQ(p.vectorPath[i], g->nodePosition(c.nodes[i]));
  }
}

TEST_F(PointGraphTest, AStarTakesTheCheaperOfTwoWays) {
  // Two ways from 0 to 3, which lie 10 m apart, beyond the 9 m links: over
  // node 2 (10.8 m) or over node 1 (15.7 m); 1 is listed first, so a search
  // that ignored costs would take it.
  PointGraph* g = Graph({{0, 0, 0}, {4, 0, 6}, {6, 0, 2}, {10, 0, 0}}, 9);
  Path p;
  g->FindPath({0, 0, 0}, {10, 0, 0}, p);
  ASSERT_FALSE(p.error);
  ASSERT_EQ(p.vectorPath.size(), 3u);
  EXPECT_EQ(p.vectorPath[1], g->nodePosition(2));
}

TEST_F(PointGraphTest, UnlinkedOrEmptyGraphsGiveAnError) {
  struct Case {
    std::vector<Vector3> nodes;
    Vector3 to;
    const char* says;
  };
  const Case cases[] = {
      {{}, {1, 0, 0}, "has no nodes"},
      {{{0, 0, 0}, {30, 0, 0}}, {30, 0, 0}, "no chain of links"},
      {{{0, 0, 0}, {5, 0, 0}}, {NAN, 0, 0}, "not finite"},
  };
  for (const Case& c : cases) {
    Path p;
    Graph(c.nodes, 12)->FindPath({0, 0, 0}, c.to, p);
    EXPECT_TRUE(p.error);
    EXPECT_TRUE(p.vectorPath.empty());
    EXPECT_NE(p.errorLog.find(c.says), std::string::npos) << p.errorLog;
  }
}

TEST_F(PointGraphTest, NodesComeFromTheRootsChildrenWithTheOffset) {
  GameObject* root = GameObject::Create("Points");
  for (float x : {0.0f, 8.0f, 16.0f}) {
    GameObject* c = GameObject::Create("P", root->transform());
    c->transform()->SetPosition({x, 1.27f, 0});
  }
  auto* g = GameObject::Create("Graph")->AddComponent<PointGraph>();
  g->root = root->transform();
  g->offset = {0, -0.046f, 0};
  g->nodes = {{24, 1.224f, 0}};
  Frames(1);  // scans before its first frame
  ASSERT_EQ(g->nodeCount(), 4);
  EXPECT_FLOAT_EQ(g->nodePosition(1).y, 1.27f - 0.046f);
  Path p;
  g->FindPath({0, 0, 0}, {24, 0, 0}, p);
  ASSERT_FALSE(p.error);
  EXPECT_EQ(p.vectorPath.size(), 4u);
  // A repeated query gives the same answer (the search scratch is reused).
  Path q;
  g->FindPath({0, 0, 0}, {24, 0, 0}, q);
  EXPECT_EQ(p.vectorPath, q.vectorPath);
}

}  // namespace
}  // namespace engine::nav::test
