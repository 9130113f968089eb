// Meshes: the built-in shapes (size, consistency, outward winding) and mesh files.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

// One row of the shape table: the type and segment count to build, and what the result must look
// like.
struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  // Full extent of the bounds, not half of it.
  Vector3 size;
  // Marks shapes that enclose the origin. The plane and the quad are flat sheets through it, so
  // front · centroid is 0 for them and the outward check can't apply.
  bool closed;
  int segments;  // round the axis of the curved ones (their coarser copies too)
};

TEST(MeshPrimitives, HaveTheirSizeUnitNormalsAndOutwardFrontFaces) {
  constexpr int kFull = Mesh::kPrimitiveSegments;
  const PrimitiveCase cases[] = {
      {PrimitiveType::Cube, "Cube", {1, 1, 1}, true, kFull},
      {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, true, kFull},
      {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, true, kFull},
      {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, true, kFull},
      {PrimitiveType::Plane, "Plane", {10, 0, 10}, false, kFull},
      {PrimitiveType::Quad, "Quad", {1, 1, 0}, false, kFull},
      // Coarser copies keep the size (a count divisible by 4 puts vertices on both axes).
      {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, true, 12},
      {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, true, 8},
      {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, true, 12},
      {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, true, 8},
      {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, true, 8},
  };
  for (const auto& c : cases) {
    auto m = Mesh::CreatePrimitive(c.type, c.segments);
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.segments) + " segments");
    EXPECT_EQ(m->name, c.name);
    // Validate reports problems as text, so an empty string means the mesh is consistent. The
    // triangle loop below relies on that when it reads t + 1 and t + 2 and uses the indices
    // unchecked.
    EXPECT_EQ(m->Validate(), "");
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    EXPECT_TRUE(Vector3::Approximately(m->bounds().size(), c.size, 1e-4f))
        << m->bounds().size().x << " " << m->bounds().size().y << " " << m->bounds().size().z;
    EXPECT_TRUE(Vector3::Approximately(m->bounds().center, Vector3::zero(), 1e-4f));
    for (const Vector3& n : m->normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    int faces = 0;
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
      Vector3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]],
              cc = m->vertices[m->triangles[t + 2]];
      // The cross product points to the side the winding calls the front, and its length is twice
      // the triangle's area.
      Vector3 front = Vector3::Cross(b - a, cc - a);
      // A collapsed triangle has a zero cross product, which says nothing about facing, so it is
      // ruled out before the sign tests.
      ASSERT_GT(front.magnitude(), 1e-7f) << "degenerate triangle " << t / 3;
      // The sum of the corner normals stands for the surface direction on curved shapes. It needs
      // no normalising because only the sign of the dot product is used.
      Vector3 n = m->normals[m->triangles[t]] + m->normals[m->triangles[t + 1]] + m->normals[m->triangles[t + 2]];
      ASSERT_GT(Vector3::Dot(front, n), 0.0f) << "triangle " << t / 3 << " faces against its normals";
      if (c.closed) {
        // These shapes are convex and centred on the origin, as the bounds check above expects, so
        // the vector from the origin to a triangle's centroid points outwards.
        Vector3 centroid = (a + b + cc) / 3.0f;
        ASSERT_GT(Vector3::Dot(front, centroid), 0.0f) << "triangle " << t / 3 << " faces inwards";
      }
      ++faces;
    }
    // A mesh without triangles would skip the loop and pass each check inside it.
    EXPECT_GT(faces, 0);
  }
}

TEST(MeshPrimitives, FewerSegmentsMakeFewerTrianglesAndTheDefaultIsTheFullShape) {
  for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    // These are index counts, three to a triangle; the ratios compared below are the same either
    // way.
    size_t full = Mesh::CreatePrimitive(t)->triangles.size();
    EXPECT_EQ(Mesh::CreatePrimitive(t, Mesh::kPrimitiveSegments)->triangles.size(), full);
    size_t coarse = Mesh::CreatePrimitive(t, 12)->triangles.size();
    size_t coarsest = Mesh::CreatePrimitive(t, 8)->triangles.size();
    EXPECT_LE(coarse, full / 2);
    EXPECT_LT(coarsest, coarse);
    // Zero segments can't form a ring, yet the call must still return a consistent mesh.
    EXPECT_EQ(Mesh::CreatePrimitive(t, 0)->Validate(), "") << "too few segments are taken as the fewest";
  }
  // Shapes without an axis ignore the count.
  EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Cube, 3)->triangles.size(), 36u);
}

TEST(MeshPrimitives, TheQuadFacesACameraLookingAlongZ) {
  auto q = Mesh::CreatePrimitive(PrimitiveType::Quad);
  for (const Vector3& n : q->normals) EXPECT_EQ(n, Vector3::back());
  EXPECT_EQ(q->triangles.size(), 6u);
  // Together these fix the vertex order: the first vertex is the (0, 0) corner of the texture and
  // the fourth the opposite one.
  EXPECT_EQ(q->uv[0], Vector2(0, 0));
  EXPECT_EQ(q->uv[3], Vector2(1, 1));
}

TEST(MeshPrimitives, RecalculateNormalsFollowsTheWinding) {
  Mesh m;
  // Going 0, 1, 2 the edges are (0, 1, 0) and (1, 0, 0). Their cross product is (0, 0, -1), so the
  // normals must point back; swapping two indices would turn them round.
  m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m.triangles = {0, 1, 2};
  m.RecalculateNormals();
  for (const Vector3& n : m.normals) EXPECT_TRUE(Vector3::Approximately(n, Vector3::back()));
  // Only indices 0 to 2 exist here. The "index 2" in the message is the position in the triangle
  // list, and 5 is the value found there.
  m.triangles = {0, 1, 5};
  EXPECT_NE(m.Validate().find("triangle index 2 is 5"), std::string::npos);
}

class MeshFiles : public RenderWorld {};

TEST_F(MeshFiles, AMeshFileLoadsAndGetsNormals) {
  std::string err;
  // The path is relative to the assets root that RenderWorld sets, so this reads the copy under
  // the test data.
  auto m = Assets::Load<Mesh>("meshes/triangle.json", err);
  ASSERT_TRUE(m) << err;
  EXPECT_EQ(m->vertexCount(), 3);
  ASSERT_EQ(m->normals.size(), 3u);
  EXPECT_TRUE(Vector3::Approximately(m->normals[0], Vector3::back()));
  EXPECT_EQ(Assets::Load<Mesh>("meshes/triangle.json", err), m) << "one shared asset";
}

TEST_F(MeshFiles, BuiltInMeshesAreSharedWithinAWorld) {
  auto a = Mesh::Primitive(PrimitiveType::Cube);
  // Compares the handles, not the contents: a second request must give back the same mesh object.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), a);
  EXPECT_NE(Mesh::Primitive(PrimitiveType::Sphere), a);
}

TEST_F(MeshFiles, BadMeshFilesSayWhatIsWrong) {
  // Each pair holds the text of a broken file and a fragment its error must contain.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"vertices": [[0,0,0]]})", "a mesh needs \"vertices\" and \"triangles\""},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})", "not a multiple of 3"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})",
       "triangle index 2 is 3, outside the 3 vertices"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 2], "normals": [[0,0,1]]})",
       "1 normals for 3 vertices"},
      {R"({"vertices": [[0,0]], "triangles": []})", "\"vertices\": [0]:"},
      {R"({"vertices": [], "triangles": [], "colours": []})", "\"colours\": unknown key"},
  };
  for (auto& [json, expect] : cases) {
    std::string path = Write("mesh.json", json);
    std::string err;
    // The rows share one file name, so loaded assets are dropped to keep a row from being answered
    // by an earlier one.
    Assets::Clear();
    EXPECT_FALSE(Assets::Load<Mesh>(path, err)) << json;
    // The error has to name the file as well as the problem.
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(expect), std::string::npos) << json << " gave: " << err;
  }
}

}  // namespace
