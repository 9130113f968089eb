// Followers anchored to the projected canvas: the element's canvas coordinate,
// the kernel that finds the mesh triangle holding it, and the placement on
// the mesh (results of -1 and triangle numbers past the mesh leave a follower
// where it is; the output starts from -1 at every dispatch).
#include <array>

#include "engine/compute/ComputeShader.h"
#include "engine/core/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/meshui/PlyxMimeTransformUpdater.h"
#include "game/meshui/UVToBarycentricKernel.h"
#include "tests/game/meshui/MeshUiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace game;
using namespace game::test;
using engine::test::MakeEye;
using engine::test::MakeImage;

namespace {

using Out = std::array<float, 3>;

class Followers : public MeshUi {
 protected:
  void SetUp() override {
    MeshUi::SetUp();
    RegisterUVToBarycentricKernel();
    canvas = MakeCanvas("HandUI", {1000, 500});
  }
  void TearDown() override {
    RegisterUVToBarycentricKernel();  // a test may have put a stand-in under the kernel's name
    MeshUi::TearDown();
  }
  // A strip of `triangles` triangles along x (uv along u), at (0, 0, 5), scale 2.
  std::shared_ptr<render::Mesh> Strip(int triangles) {
    // Vertices come in pairs, the lower one at index 2i and the upper one at 2i + 1 for column i.
    // Six triangles need 7 / 2 + 1 = 4 columns, so 8 vertices. At least one triangle must be asked
    // for, because u divides by columns - 1.
    auto m = std::make_shared<render::Mesh>();
    m->name = "Strip";
    int columns = (triangles + 1) / 2 + 1;
    for (int i = 0; i < columns; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(columns - 1);
      m->vertices.push_back({u, 0, 0});
      m->vertices.push_back({u, 1, static_cast<float>(i)});  // z varies so normals differ
      m->uv.push_back({u, 0});
      m->uv.push_back({u, 1});
    }
    for (int t = 0; t < triangles; ++t) {
      // Integer division rounds down to the first vertex of the cell, which two triangles share: t
      // 4 and 5 both give c 4, making (4, 5, 7) and (4, 7, 6). The highest index used is c + 3,
      // here 7, the last vertex.
      int c = t / 2 * 2;
      if (t % 2 == 0)
        m->triangles.insert(m->triangles.end(), {c, c + 1, c + 3});
      else
        m->triangles.insert(m->triangles.end(), {c, c + 3, c + 2});
    }
    return m;
  }
  // The mesh object with an updater and one follower per anchored position; made active.
  PlyxMimeTransformUpdater* MakeUpdater(std::shared_ptr<render::Mesh> mesh, std::vector<Vector2> anchors,
                                        bool everyFrame = true, bool align = false) {
    // The followers are added as children while the object is inactive, so they are all in place
    // when the updater first comes alive.
    GameObject* go = MakeInactive("Hand");
    go->transform()->SetPosition({0, 0, 5});
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<render::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* u = go->AddComponent<PlyxMimeTransformUpdater>();
    u->UpdateEveryFrame = everyFrame;
    u->AlignToSurfaceNormals = align;
    for (size_t i = 0; i < anchors.size(); ++i) {
      Image* element = MakeImage("Element" + std::to_string(i), canvas->transform(), anchors[i], {10, 10});
      GameObject* f = GameObject::Create("Follower" + std::to_string(i), go->transform());
      f->AddComponent<PlyxMimeTransform>()->UIObjectToMime = element->GetComponent<RectTransform>();
      followers.push_back(f);
    }
    go->SetActive(true);
    return u;
  }
  // Puts a stand-in under the kernel's name that answers r for every follower.
  static void Answer(Out r) {
    // Static because the kernel body runs later, at dispatch, when the parameter r is gone. A
    // further call to Answer replaces the value for the dispatches that follow.
    static Out answer;
    answer = r;
    compute::ComputeKernels::Register(
        {kUVToBarycentricKernel, {1, 1, 1}, {"BarycentricsAndTriangleIndices"}, {}, [](auto& k, const auto& t) {
           // Group 0 fills the whole output by itself, so the other groups have nothing to add.
           if (t.group.x != 0) return;
           auto* out = k.Buffer("BarycentricsAndTriangleIndices");
           for (int i = 0; i < out->count(); ++i) *out->template At<Out>(i) = answer;
         }});
  }
  // The position of corner k (0 to 2) of triangle t in the mesh's local space, looked up through
  // the index list. Callers still have to apply the mesh object's transform.
  Vector3 Corner(const render::Mesh& m, int t, int k) {
    return m.vertices[static_cast<size_t>(m.triangles[static_cast<size_t>(3 * t + k)])];
  }
  Canvas* canvas = nullptr;
  std::vector<GameObject*> followers;
};

struct UvCase {
  const char* name;
  Vector2 anchored;
  Vector2 uv;
};

class CurrentUv : public Followers, public ::testing::WithParamInterface<UvCase> {};

// The coordinate is the anchored position divided by the canvas size, plus 0.5, since elements are
// anchored at the centre: 500 / 1000 + 0.5 = 1. It is not clamped, so 800 gives 1.3 and the kernel
// can find that the element is on no triangle.
TEST_P(CurrentUv, IsTheAnchoredPositionAsAFractionOfTheCanvas) {
  const UvCase& c = GetParam();
  Image* element = MakeImage("Element", canvas->transform(), c.anchored, {10, 10});
  auto* f = GameObject::Create("Follower")->AddComponent<PlyxMimeTransform>();
  f->UIObjectToMime = element->GetComponent<RectTransform>();
  Vector2 uv = f->CurrentUVCoordinate();
  EXPECT_NEAR(uv.x, c.uv.x, 1e-6);
  EXPECT_NEAR(uv.y, c.uv.y, 1e-6);
  EXPECT_EQ(f->canvas(), canvas->GetComponent<RectTransform>());
}

INSTANTIATE_TEST_SUITE_P(Table, CurrentUv,
                         ::testing::Values(UvCase{"Centre", {0, 0}, {0.5f, 0.5f}},
                                           UvCase{"UpperRightCorner", {500, 250}, {1, 1}},
                                           UvCase{"LeftHalf", {-250, 0}, {0.25f, 0.5f}},
                                           UvCase{"OffTheCanvas", {800, -500}, {1.3f, -0.5f}}),
                         [](const auto& c) { return std::string(c.param.name); });

// The answer (-1, -1) lies outside the 0 to 1 range of the meshes used here, so such a follower
// simply finds no triangle. It is asked twice to show that the warning is not repeated.
TEST_F(Followers, AFollowerWithoutAnElementAsksForNothingAndWarnsOnce) {
  auto* f = GameObject::Create("Follower")->AddComponent<PlyxMimeTransform>();
  EXPECT_EQ(f->CurrentUVCoordinate(), Vector2(-1, -1));
  EXPECT_EQ(f->CurrentUVCoordinate(), Vector2(-1, -1));
  EXPECT_EQ(log->Count(LogLevel::Warning, "UIObjectToMime is not set"), 1);
}

TEST_F(Followers, AResultPlacesTheFollowerOnItsTriangleOfTheMesh) {
  auto mesh = Strip(6);
  PlyxMimeTransformUpdater* u = MakeUpdater(mesh, {{0, 0}});
  Answer({0.2f, 0.3f, 4});
  Frames(1);
  // A result holds the weights of the first two corners and the triangle number; the third weight
  // is what is left of 1, here 1 - 0.2 - 0.3 = 0.5. The blend is made in local space and only then
  // taken to the world, so the mesh's scale and position apply to the follower.
  Vector3 local = Corner(*mesh, 4, 0) * 0.2f + Corner(*mesh, 4, 1) * 0.3f + Corner(*mesh, 4, 2) * 0.5f;
  Vector3 want = u->transform()->TransformPoint(local);
  EXPECT_NEAR((followers[0]->transform()->position() - want).magnitude(), 0, 1e-4);
}

TEST_F(Followers, NoTriangleOrATriangleBeyondTheMeshLeavesTheFollowerWhereItIs) {
  MakeUpdater(Strip(6), {{0, 0}});
  followers[0]->transform()->SetPosition({9, 9, 9});
  // Six triangles make 0 to 5 the valid numbers. The values -0.6 and 5.5 matter most: plain
  // truncation would turn them into 0 and 5, which both exist, and the follower would jump.
  for (Out r : {Out{0.2f, 0.3f, -1}, Out{0.2f, 0.3f, -0.6f}, Out{0.2f, 0.3f, 6}, Out{0.2f, 0.3f, 5.5f}}) {
    Answer(r);
    Frames(1);
    EXPECT_EQ(followers[0]->transform()->position(), Vector3(9, 9, 9)) << r[2];
  }
}

TEST_F(Followers, TheKernelFindsTheTriangleAndTheFollowerStandsOnTheMesh) {
  auto quad = render::Mesh::Primitive(render::PrimitiveType::Quad);
  PlyxMimeTransformUpdater* u = MakeUpdater(quad, {{250, 125}, {-400, -200}});  // uv (0.75, 0.75), (0.1, 0.1)
  Frames(1);
  ASSERT_EQ(u->results().size(), 2u);
  // Only the presence of a triangle is checked, not its number, which depends on how the quad's
  // index list is ordered.
  EXPECT_GE(u->results()[0].z, 0);
  // The unit quad runs -0.5..0.5 with uv 0..1; the mesh object is scaled by 2.
  Vector3 want0 = u->transform()->TransformPoint({0.25f, 0.25f, 0});
  Vector3 want1 = u->transform()->TransformPoint({-0.4f, -0.4f, 0});
  EXPECT_NEAR((followers[0]->transform()->position() - want0).magnitude(), 0, 1e-4);
  EXPECT_NEAR((followers[1]->transform()->position() - want1).magnitude(), 0, 1e-4);
}

TEST_F(Followers, AnElementThatLeavesTheMeshDoesNotBringBackLastFramesAnswer) {
  auto quad = render::Mesh::Primitive(render::PrimitiveType::Quad);
  PlyxMimeTransformUpdater* u = MakeUpdater(quad, {{250, 125}});
  Frames(1);
  Vector3 placed = followers[0]->transform()->position();
  auto* element = GameObject::Find("Element0")->GetComponent<RectTransform>();
  element->SetAnchoredPosition({800, 0});  // u 1.3: on no triangle
  Frames(1);
  EXPECT_FLOAT_EQ(u->results()[0].z, -1);
  // Moved by hand so that a kept answer would show: had the earlier triangle survived in the
  // output, the next frame would pull the follower back onto the mesh.
  followers[0]->transform()->SetPosition({7, 7, 7});
  Frames(1);
  EXPECT_EQ(followers[0]->transform()->position(), Vector3(7, 7, 7));
  element->SetAnchoredPosition({250, 125});
  Frames(1);
  EXPECT_NEAR((followers[0]->transform()->position() - placed).magnitude(), 0, 1e-4);
}

TEST_F(Followers, AligningTurnsTheUpDirectionToTheTriangleNormalAndOnlyThen) {
  auto mesh = Strip(6);
  MakeUpdater(mesh, {{0, 0}}, true, false);
  Quaternion before = Quaternion::Euler({10, 20, 30});
  followers[0]->transform()->SetRotation(before);
  Answer({0.2f, 0.3f, 3});
  Frames(2);
  EXPECT_NEAR(Quaternion::Angle(followers[0]->transform()->rotation(), before), 0, 1e-3);

  // The first follower is a child of the object destroyed on the next line, so its pointer has to
  // go too. Clearing the list also makes followers[0] the new follower.
  followers.clear();
  World::Current().DestroyImmediate(GameObject::Find("Hand"));
  PlyxMimeTransformUpdater* u = MakeUpdater(mesh, {{0, 0}}, true, true);
  u->transform()->SetRotation(Quaternion::Euler({0, 45, 0}));
  Frames(1);
  // The normal is the cross product of the edges from corner 1 to corner 0 and from corner 1 to
  // corner 2, in that order; swapping them would turn the follower upside down. The mesh object is
  // rotated by 45 degrees above, so a normal left in local space would be noticed.
  Vector3 n = u->transform()->TransformDirection(
      Vector3::Cross(Corner(*mesh, 3, 0) - Corner(*mesh, 3, 1), Corner(*mesh, 3, 2) - Corner(*mesh, 3, 1)));
  EXPECT_NEAR(Vector3::Angle(followers[0]->transform()->up(), n), 0, 1e-2);
}

TEST_F(Followers, WithoutEveryFrameUpdatesOnlyManualUpdateMovesThem) {
  PlyxMimeTransformUpdater* u = MakeUpdater(render::Mesh::Primitive(render::PrimitiveType::Quad), {{0, 0}}, false);
  followers[0]->transform()->SetPosition({9, 9, 9});
  Frames(3);
  EXPECT_EQ(followers[0]->transform()->position(), Vector3(9, 9, 9));
  u->ManualUpdate();
  // ManualUpdate places the follower before it returns, with no frame needed. Anchored position
  // (0, 0) is uv (0.5, 0.5), the quad's local origin, so the follower lands on the mesh object's
  // own position.
  EXPECT_NEAR((followers[0]->transform()->position() - u->transform()->position()).magnitude(), 0, 1e-4);
}

// Both ways of having nothing to compute: triangles without followers, then a follower on a mesh
// that has a vertex but no index list. In the second case the follower must keep its place.
TEST_F(Followers, NoFollowersOrNoTrianglesSkipTheDispatch) {
  PlyxMimeTransformUpdater* none = MakeUpdater(Strip(2), {});
  Frames(2);
  EXPECT_EQ(none->followerCount(), 0);
  World::Current().DestroyImmediate(none->gameObject());
  auto empty = std::make_shared<render::Mesh>();
  empty->vertices = {{0, 0, 0}};
  empty->uv = {{0, 0}};
  PlyxMimeTransformUpdater* flat = MakeUpdater(empty, {{0, 0}});
  followers[0]->transform()->SetPosition({9, 9, 9});
  Frames(2);
  EXPECT_EQ(flat->triangleCount(), 0);
  EXPECT_EQ(followers[0]->transform()->position(), Vector3(9, 9, 9));
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}

// The third weight is implied as 1 minus the other two. For (0.75, 0.75) in triangle 3 the weights
// are 0.25, 0.5 and 0.25: u is 0.25 + 0.5 and v is 0.5 + 0.25.
struct KernelCase {
  const char* name;
  Vector2 uv;
  Out want;  // weights of corners 1 and 2, triangle (-1: none)
};

class Kernel : public Followers, public ::testing::WithParamInterface<KernelCase> {};

// Runs the real kernel on buffers built by hand. Triangles 1 and 2 are identical, so an answer of
// 1 shows that the lowest number wins. The corners of triangle 0 all lie on the line u = v, as do
// four of the five coordinates, so a kernel that did not pass over a triangle without area could
// answer 0 or divide by zero. Edges count as inside: (0.5, 0.5) has a first weight of 0.
TEST_P(Kernel, GivesTheFirstTriangleHoldingTheCoordinate) {
  const KernelCase& c = GetParam();
  auto shader = compute::ComputeShader::Load(kUVToBarycentricShader);
  ASSERT_NE(shader, nullptr);
  int k = shader->FindKernel(kUVToBarycentricKernel);
  // Triangle 0 has no area; 1 and 2 overlap on the lower-left half of the unit square; 3 is the upper right.
  std::vector<TriangleUVs> tris{
      {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {{1, 0}, {1, 1}, {0, 1}}};
  // The strides are element sizes in bytes: 24 for three uv pairs, 8 for one pair and 12 for three
  // floats. They have to agree with the types written and read here.
  auto tb = std::make_shared<compute::ComputeBuffer>(4, 24);
  tb->SetData(tris);
  auto wanted = std::make_shared<compute::ComputeBuffer>(1, 8);
  wanted->SetData(std::vector<Vector2>{c.uv});
  auto out = std::make_shared<compute::ComputeBuffer>(1, 12);
  // Filled as the updater does before a dispatch, so that a coordinate on no triangle reads back
  // as -1.
  out->Fill(Out{-1, -1, -1});
  shader->SetBuffer(k, "TriangleBuffer", tb);
  shader->SetBuffer(k, "WantedUVs", wanted);
  shader->SetBuffer(k, "BarycentricsAndTriangleIndices", out);
  shader->SetInt("OutputBufferSize", 5);  // larger than the buffers: they bound it
  ASSERT_TRUE(shader->Dispatch(k, 4, 1, 1));
  std::vector<Out> got;
  out->GetData(got);
  EXPECT_FLOAT_EQ(got[0][2], c.want[2]);
  // Without a triangle the weights mean nothing, so they are compared only when one was found.
  if (c.want[2] >= 0) {
    EXPECT_NEAR(got[0][0], c.want[0], 1e-5);
    EXPECT_NEAR(got[0][1], c.want[1], 1e-5);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Kernel,
                         ::testing::Values(KernelCase{"FirstOfTwo", {0.25f, 0.25f}, {0.5f, 0.25f, 1}},
                                           KernelCase{"FirstCorner", {0, 0}, {1, 0, 1}},
                                           KernelCase{"OnTheDiagonal", {0.5f, 0.5f}, {0, 0.5f, 1}},
                                           KernelCase{"UpperRight", {0.75f, 0.75f}, {0.25f, 0.5f, 3}},
                                           KernelCase{"Outside", {1.5f, 0.5f}, {0, 0, -1}}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
