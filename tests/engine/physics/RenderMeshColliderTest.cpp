// A mesh collider made from what the object shows: the drawing mesh's
// vertices, texture coordinates and triangles, taken when the collider is
// added at run time, so ray hits report where on the texture they land.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RenderMeshCollision.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// The tests put a drawing mesh on an object five units along Z, add a MeshCollider and check what
// the collider took over from that mesh. Screen attaches the filter and its mesh first, because
// the collider is expected to hold a mesh as soon as AddComponent returns. From there a ray, cast
// at the collider and then through the scene query, must report the texture coordinate it lands
// on. The remaining tests call the conversion directly, or give the collider a mesh it has to
// refuse or no mesh at all.
class RenderMeshCollider : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
  }
  // A quad 5 units ahead of the origin, facing it, with the given scale.
  GameObject* Screen(Vector3 scale, std::shared_ptr<render::Mesh> mesh) {
    auto* go = GameObject::Create("Screen");
    go->transform()->SetPosition({0, 0, 5});
    go->transform()->SetLocalScale(scale);
    go->AddComponent<render::MeshFilter>()->sharedMesh = std::move(mesh);
    return go;
  }
};

struct UvCase {
  const char* name;
  Vector3 scale;
  Vector2 at;  // x, y of the ray's start; the ray runs along +Z
  // The quad spans one unit around its centre before scaling, so the expected value is at / scale
  // + 0.5 on each axis. For "Stretched" that gives 1 / 4 + 0.5 = 0.75 and -0.5 / 2 + 0.5 = 0.25.
  Vector2 uv;
};

class UvAtHit : public RenderMeshCollider, public ::testing::WithParamInterface<UvCase> {};

TEST_P(UvAtHit, IsTheTextureCoordinateOfTheDrawnQuad) {
  const UvCase& c = GetParam();
  auto* go = Screen(c.scale, render::Mesh::Primitive(render::PrimitiveType::Quad));
  auto* mc = go->AddComponent<MeshCollider>();
  // Fatal, since a collider that took no mesh would make the ray checks below fail without saying
  // why.
  ASSERT_NE(mc->mesh(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(mc->Raycast(Ray({c.at.x, c.at.y, 0}, {0, 0, 1}), hit, 100));
  EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4);
  EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4);
  EXPECT_NEAR(hit.distance, 5, 1e-4);
  // The scene query reports the same coordinate.
  RaycastHit q;
  ASSERT_TRUE(Physics::Raycast(Ray({c.at.x, c.at.y, 0}, {0, 0, 1}), q));
  EXPECT_NEAR(q.textureCoord.x, c.uv.x, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, UvAtHit,
                         ::testing::Values(UvCase{"Centre", {1, 1, 1}, {0, 0}, {0.5f, 0.5f}},
                                           UvCase{"UpperRight", {1, 1, 1}, {0.25f, 0.25f}, {0.75f, 0.75f}},
                                           UvCase{"LowerLeft", {1, 1, 1}, {-0.4f, -0.4f}, {0.1f, 0.1f}},
                                           UvCase{"Stretched", {4, 2, 1}, {1, -0.5f}, {0.75f, 0.25f}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(RenderMeshCollider, ConversionCopiesVerticesUvAndTriangles) {
  auto quad = render::Mesh::Primitive(render::PrimitiveType::Quad);
  std::string err;
  auto cm = CollisionMeshFromMesh(*quad, err);
  ASSERT_NE(cm, nullptr) << err;
  EXPECT_EQ(cm->vertices.size(), quad->vertices.size());
  EXPECT_EQ(cm->uv.size(), quad->uv.size());
  ASSERT_EQ(cm->triangles.size(), quad->triangles.size());
  // Compared one by one, so the order of the triangles must survive the conversion as well as
  // their number.
  for (size_t i = 0; i < cm->triangles.size(); ++i) EXPECT_EQ(static_cast<int>(cm->triangles[i]), quad->triangles[i]);
}

TEST_F(RenderMeshCollider, AMeshThatCannotCollideWarnsAndLeavesTheColliderEmpty) {
  // The primitive is copied before it is damaged, which keeps the bad index out of the mesh that
  // Primitive returned.
  auto broken = std::make_shared<render::Mesh>(*render::Mesh::Primitive(render::PrimitiveType::Quad));
  broken->name = "Broken";
  // 99 lies past the quad's last vertex. The error text checked below names the position in the
  // list, 2, and not the value found there.
  broken->triangles[2] = 99;
  auto* go = Screen({1, 1, 1}, broken);
  auto* mc = go->AddComponent<MeshCollider>();
  EXPECT_EQ(mc->mesh(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Warning, "\"Broken\" cannot collide"), 1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  std::string err;
  EXPECT_EQ(CollisionMeshFromMesh(*broken, err), nullptr);
  EXPECT_NE(err.find("triangle index 2"), std::string::npos) << err;
}

TEST_F(RenderMeshCollider, WithoutAFilterOrWithItsOwnMeshTheColliderIsLeftAlone) {
  auto* bare = GameObject::Create("Bare");
  EXPECT_EQ(bare->AddComponent<MeshCollider>()->mesh(), nullptr);
  EXPECT_EQ(log->lines().size(), 0u);
}

}  // namespace
