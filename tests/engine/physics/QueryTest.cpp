// Ray casts, sphere casts, box overlaps: layer masks, triggers, shapes that
// start inside, compound parts, mesh texture coordinates.
#include <algorithm>

#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/support/TestNames.h"

using namespace engine;
using namespace engine::test;

namespace {

// Tests call Row themselves if they want the three boxes. These are unit cubes, so their faces
// along z lie at 1.5 and 2.5, 3.5 and 4.5, 5.5 and 6.5; the expected distances follow from these
// numbers.
class Queries : public PhysicsTest {
 protected:
  // Three boxes along +Z: near (layer 0) at z 2, trigger (layer 0) at z 4, far (layer 8) at z 6.
  void Row() {
    near_ = StaticBox("near", {0, 0, 2}, {1, 1, 1});
    trigger_ = StaticBox("trigger", {0, 0, 4}, {1, 1, 1});
    Get<BoxCollider>(trigger_)->SetIsTrigger(true);
    far_ = StaticBox("far", {0, 0, 6}, {1, 1, 1});
    far_->SetLayer(8);
  }
  GameObject* near_ = nullptr;
  GameObject* trigger_ = nullptr;
  GameObject* far_ = nullptr;
};

// One cast along +Z through the row. The query's own trigger setting and the global one are
// separate fields, so cases can set them against each other; distance is not read when no hit is
// expected.
struct RayCase {
  const char* name;
  Vector3 origin;
  int mask;
  QueryTriggerInteraction q;
  bool globalHitsTriggers;
  const char* expect;  // object hit, or "" for none
  float distance;
};

class RaycastTable : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTable, ClosestHit) {
  Row();
  const RayCase& c = GetParam();
  // The setting is global to the physics queries, so it is written for both values instead of
  // relying on what was there before.
  Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
  RaycastHit hit;
  bool got = Physics::Raycast(Ray(c.origin, {0, 0, 1}), hit, 100, c.mask, c.q);
  if (std::string(c.expect).empty()) {
    EXPECT_FALSE(got);
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.collider->gameObject()->name(), c.expect);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // The ray runs along z, so the distance adds directly to the origin, and the face it meets looks
  // back at it with normal z = -1.
  EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // These boxes have no Rigidbody, so the hit object is the collider's own object. With a body it
  // is the body's, as the compound test below checks.
  EXPECT_EQ(hit.gameObject(), hit.collider->gameObject());
}

const int kLayer0 = 1 << 0, kLayer8 = 1 << 8;
// A ray that starts at z = 2 is inside "near", which is then not reported: the trigger's face is
// 3.5 - 2 = 1.5 away, or with triggers off the far box's 5.5 - 2 = 3.5. From 4.8 the ray is
// already past the trigger's back face, and the far box is on layer 8, so a layer 0 mask finds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTable,
    ::testing::Values(
        RayCase{"all", {0, 0, 0}, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, "near", 1.5f},
        RayCase{"startsInsideNear",
                {0, 0, 2},
                Physics::kAllLayers,
                QueryTriggerInteraction::UseGlobal,
                true,
                "trigger",
                1.5f},
        RayCase{"startsInsideNearTriggersOff",
                {0, 0, 2},
                Physics::kAllLayers,
                QueryTriggerInteraction::UseGlobal,
                false,
                "far",
                3.5f},
        RayCase{"askCollideOverridesGlobal",
                {0, 0, 2},
                Physics::kAllLayers,
                QueryTriggerInteraction::Collide,
                false,
                "trigger",
                1.5f},
        RayCase{"askIgnoreOverridesGlobal",
                {0, 0, 2},
                Physics::kAllLayers,
                QueryTriggerInteraction::Ignore,
                true,
                "far",
                3.5f},
        RayCase{"layer8Only", {0, 0, 0}, kLayer8, QueryTriggerInteraction::UseGlobal, true, "far", 5.5f},
        RayCase{"layer0Only", {0, 0, 4.8f}, kLayer0, QueryTriggerInteraction::UseGlobal, true, "", 0},
        RayCase{"missesBeside", {3, 0, 0}, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, "", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Queries, RaycastRespectsMaxDistanceAndDefaultIgnoresLayerTwo) {
  Row();
  RaycastHit hit;
  // The near face is 1.5 away, so limits of 1.4 and 1.6 fall on either side of it.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 1.4f));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 1.6f));
  near_->SetLayer(2);  // "Ignore Raycast": skipped by the default mask, at once
  // Passes no mask, unlike most of the table, since the default mask is what is tested. The next
  // box behind is the trigger.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider->gameObject(), trigger_);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit)) << "a zero direction hits nothing";
}

TEST_F(Queries, RaycastAllReturnsEachColliderOnceNearestFirst) {
  Row();
  // Starts at z = -1, in front of all three boxes, so the distances are the face positions plus 1.
  std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, -1}, {0, 0, 1}), 100, Physics::kAllLayers);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"near", "trigger", "far"}));
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 6.5f, 1e-3f);
  // Ignoring triggers removes the middle box and leaves two.
  hits = Physics::RaycastAll(Ray({0, 0, -1}, {0, 0, 1}), 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(Queries, MovedStaticColliderIsSeenByTheNextQuery) {
  Row();
  // No step runs between the move and the cast: the query itself must see the new position, whose
  // near face is at 0.5.
  near_->transform()->SetPosition({0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
  near_->transform()->SetLocalScale({1, 1, 3});  // a rescale rebuilds the shape
  Steps(1);
  // Scaled by 3, the box at z = 1 reaches from -0.5 to 2.5, so from -3 the face is 2.5 away.
  // Unlike the move above, the new shape is given one step first.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -3}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

struct SweepCase {
  const char* name;
  Vector3 origin;
  const char* expect;
  float distance;  // how far the centre travels
};

class SphereCastTable : public Queries, public ::testing::WithParamInterface<SweepCase> {};

// Sweeps a sphere of radius 0.1 along z past two unit cubes, A with faces at -0.5 and 0.5 and B at
// 4.5 and 5.5. A shape the sphere already touches at the start must not be reported.
TEST_P(SphereCastTable, FirstHitSkipsShapesAtTheStart) {
  StaticBox("A", {0, 0, 0}, {1, 1, 1});
  StaticBox("B", {0, 0, 5}, {1, 1, 1});
  const SweepCase& c = GetParam();
  RaycastHit hit;
  bool got = Physics::SphereCast(c.origin, 0.1f, {0, 0, 1}, hit, 20, Physics::kAllLayers);
  if (std::string(c.expect).empty()) {
    EXPECT_FALSE(got);
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.collider->gameObject()->name(), c.expect);
  // Casts see box edges rounded by the shape's 1 cm margin.
  EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
  // The hit point lies on the sphere where it stopped, and the normal points back at its centre.
  Vector3 centre = c.origin + Vector3{0, 0, hit.distance};
  // These two checks tie point, normal and distance together: a distance measured to the surface
  // instead of to the sphere's centre would put the point off by the radius.
  EXPECT_NEAR(Vector3::Distance(hit.point, centre), 0.1f, 2e-3f);
  EXPECT_TRUE(Vector3::Approximately((centre - hit.point).normalized(), hit.normal, 2e-2f));
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereCastTable,
                         ::testing::Values(SweepCase{"fromOutside", {0, 0, -3}, "A", 2.4f},
                                           SweepCase{"fromInsideA", {0, 0, 0}, "B", 4.4f},
                                           SweepCase{"overlappingAsFace", {0, 0, -0.55f}, "B", 4.95f},
                                           SweepCase{"fromInsideB", {0, 0, 5}, "", 0},
                                           SweepCase{"grazingEdge", {0.58f, 0, -3}, "A", 2.44f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Builds one body out of two child colliders that have no Rigidbody of their own. The collider in
// a hit names the part, while rigidbody and gameObject() name the parent that carries the body.
TEST_F(Queries, SphereCastNamesTheBodyObjectAsHitObject) {
  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({0, 0, 4});
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* part = GameObject::Create("part", body->transform());
  part->transform()->SetLocalPosition({0, 0, -1});
  part->AddComponent<BoxCollider>();
  GameObject* other = GameObject::Create("otherPart", body->transform());
  other->transform()->SetLocalPosition({3, 0, 0});
  other->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 10, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject(), part) << "the part that was hit";
  EXPECT_EQ(hit.rigidbody, Get<Rigidbody>(body));
  EXPECT_EQ(hit.gameObject(), body) << "hit object: the body's object";
  ASSERT_TRUE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit, 10, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject(), other);
  // One part switched off alone: the other part still answers.
  Get<SphereCollider>(other)->SetEnabled(false);
  // No step in between: disabling a collider must take it out of queries at once without removing
  // the body's other part.
  EXPECT_FALSE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit, 10, Physics::kAllLayers));
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject(), part);
}

// The box is given by half extents and a turn about the Y axis in degrees. The expected names must
// be in alphabetical order, because the result is sorted before it is compared.
struct OverlapCase {
  const char* name;
  Vector3 center;
  Vector3 halfExtents;
  float yawDeg;
  QueryTriggerInteraction q;
  std::vector<std::string> expect;
};

class OverlapBoxTable : public Queries, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapBoxTable, FindsExactlyTheOverlappingColliders) {
  StaticBox("left", {-2, 0, 0}, {1, 1, 1});
  StaticBox("right", {2, 0, 0}, {1, 1, 1});
  GameObject* zone = StaticBox("zone", {0, 0, 3}, {1, 1, 1});
  Get<BoxCollider>(zone)->SetIsTrigger(true);
  GameObject* ball = BodySphere("ball", {0, 0, -3}, 0.5f, 1);
  Get<Rigidbody>(ball)->SetUseGravity(false);
  const OverlapCase& c = GetParam();
  std::vector<Collider*> found =
      Physics::OverlapBox(c.center, c.halfExtents, Quaternion::Euler(0, c.yawDeg, 0), Physics::kAllLayers, c.q);
  std::vector<std::string> names;
  for (Collider* col : found) names.push_back(col->gameObject()->name());
  // Sorting makes the check independent of the order in which the colliders are returned.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, c.expect);
  // CheckBox with the same arguments has to agree with whether the list is empty.
  EXPECT_EQ(Physics::CheckBox(c.center, c.halfExtents, Quaternion::Euler(0, c.yawDeg, 0), Physics::kAllLayers, c.q),
            !c.expect.empty());
}

// The side boxes begin 1.5 from the origin, so a half length of 1.4 misses them and 1.6 reaches
// both. Turned by 45 degrees, the query's corners reach 2.2 * 0.707 = 1.56 in x, so its bounds
// overlap the side boxes, but there z is beyond 1.2 and the boxes end at 0.5: a test of bounds
// alone would report them wrongly. A box of zero size still finds the collider around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapBoxTable,
    ::testing::Values(
        OverlapCase{"between", {0, 0, 0}, {1.4f, 0.2f, 0.2f}, 0, QueryTriggerInteraction::UseGlobal, {}},
        OverlapCase{"wide", {0, 0, 0}, {1.6f, 0.2f, 0.2f}, 0, QueryTriggerInteraction::UseGlobal, {"left", "right"}},
        // Turned 90 degrees the long axis points along Z: it reaches the zone and the ball.
        OverlapCase{"turned", {0, 0, 0}, {3.0f, 0.2f, 0.2f}, 90, QueryTriggerInteraction::UseGlobal, {"ball", "zone"}},
        OverlapCase{"turnedNoTriggers", {0, 0, 0}, {3.0f, 0.2f, 0.2f}, 90, QueryTriggerInteraction::Ignore, {"ball"}},
        OverlapCase{"diagonalBoundsOverlapShapesDoNot",
                    {0, 0, 0},
                    {2.0f, 0.2f, 0.2f},
                    45,
                    QueryTriggerInteraction::UseGlobal,
                    {}},
        OverlapCase{"zeroSizeInside", {2, 0, 0}, {0, 0, 0}, 0, QueryTriggerInteraction::UseGlobal, {"right"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Two boxes share almost the same space and differ in layer, so the mask alone decides: layer 8
// yields one, its complement the other, and the sphere query without a mask both.
TEST_F(Queries, OverlapBoxHonoursTheLayerMask) {
  GameObject* a = StaticBox("a", {0, 0, 0}, {1, 1, 1});
  a->SetLayer(8);
  StaticBox("b", {0, 0, 0.2f}, {1, 1, 1});
  EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::identity(), 1 << 8).size(), 1u);
  EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::identity(), ~(1 << 8)).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f).size(), 2u);
}

// ---------------------------------------------------------------- mesh

struct UvCase {
  Vector3 origin;  // ray along +Z
  Vector2 uv;
};

class QuadTextureCoord : public Queries, public ::testing::WithParamInterface<UvCase> {};

// Casts against the one collider and then against the world, and expects the same texture
// coordinate from both when the quad is reached.
TEST_P(QuadTextureCoord, RayHitGivesTheTextureCoordinate) {
  GameObject* quad = GameObject::Create("quad");
  quad->transform()->SetPosition({0, 1, 5});
  quad->transform()->SetLocalScale({2, 1, 1});  // 4 wide, 2 high
  auto* mc = quad->AddComponent<MeshCollider>();
  mc->SetMesh(CollisionMesh::MakeQuad(2, 2));
  StaticBox("inFront", {0, 1, 2}, {10, 10, 0.1f});  // hides the quad from world casts
  const UvCase& c = GetParam();
  RaycastHit hit;
  // The collider's own cast ignores the wall at z = 2, so the distance is the full way to the quad
  // at z = 5.
  ASSERT_TRUE(mc->Raycast(Ray(c.origin, {0, 0, 1}), hit, Mathf::Infinity));
  EXPECT_EQ(hit.collider, mc);
  EXPECT_NEAR(hit.distance, 5.0f - c.origin.z, 1e-3f);
  EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
  // Asks for a valid triangle, not for a particular one.
  EXPECT_GE(hit.triangleIndex, 0);
  // The world cast stops at the wall in front.
  ASSERT_TRUE(Physics::Raycast(Ray(c.origin, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "inFront");
  // From behind the wall the world cast reaches the quad too, with the same coordinate.
  ASSERT_TRUE(Physics::Raycast(Ray(c.origin + Vector3{0, 0, 3}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, mc);
  EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
}

// The scaled quad covers x from -2 to 2 and y from 0 to 2, so u = (x + 2) / 4 and v = y / 2. For x
// = -1.8 and y = 0.1 both are 0.05. The points off the middle would expose swapped or mirrored
// axes, or a scale left out.
INSTANTIATE_TEST_SUITE_P(Points, QuadTextureCoord,
                         ::testing::Values(UvCase{{0, 1, 0}, {0.5f, 0.5f}}, UvCase{{-1.8f, 0.1f, 0}, {0.05f, 0.05f}},
                                           UvCase{{1, 0.5f, 0}, {0.75f, 0.25f}},
                                           UvCase{{1.9f, 1.9f, 0}, {0.975f, 0.95f}}),
                         NamedBy([](const UvCase& c) { return ParamName("at", c.origin.x, c.origin.y, c.origin.z); }));

TEST_F(Queries, RayMissingTheQuadOrItsColliderAloneReportsNothing) {
  GameObject* quad = GameObject::Create("quad");
  quad->transform()->SetPosition({0, 0, 5});
  auto* mc = quad->AddComponent<MeshCollider>();
  mc->SetMesh(CollisionMesh::MakeQuad());
  StaticBox("box", {3, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  // The box stands right in this ray's path, but the call asks the quad's collider, which the ray
  // misses.
  EXPECT_FALSE(mc->Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit, 100)) << "only this collider is tested";
  // The quad is 5 away: 4.9 is too short and 5.1 reaches it.
  EXPECT_FALSE(mc->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 4.9f));
  EXPECT_TRUE(mc->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 5.1f));
  mc->SetEnabled(false);
  // A disabled collider must not answer even when it is asked directly, with a ray that hit it a
  // moment ago.
  EXPECT_FALSE(mc->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
}

TEST_F(Queries, BadMeshIsRefusedWithAnError) {
  GameObject* go = GameObject::Create("broken");
  auto* mc = go->AddComponent<MeshCollider>();
  auto bad = std::make_shared<CollisionMesh>();
  bad->vertices = {{0, 0, 0}, {1, 0, 0}};
  // With two vertices the valid indices are 0 and 1, so 2 points past the end.
  bad->triangles = {0, 1, 2};
  mc->SetMesh(bad);
  // The refused mesh must not be kept. The error is expected exactly once, and it has to name the
  // object as well as the reason.
  EXPECT_EQ(mc->mesh(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "broken"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "past the last vertex"), 1);
}

}  // namespace
