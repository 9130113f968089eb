// The other rendering components as plain state: mesh filters, skinned
// renderers, lines and 3-D text, as code and scene files make them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

// Nothing is added to the render fixture; the tests build components in code or from scene text
// and read their fields back, without drawing anything.
class RenderComponents : public RenderWorld {};

TEST_F(RenderComponents, SceneFilesSetMeshesLinesTextAndBones) {
  // Object 5 names object 6 as its bone before 6 appears in the text, and 6 is its own child.
  // References can therefore only be resolved once all objects of the file exist.
  ASSERT_TRUE(LoadText("parts.json", R"({"objects": [
    {"id": 1, "name": "Box", "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"primitive": "Cube"}}},
      {"type": "MeshRenderer", "enabled": false}]},
    {"id": 2, "name": "Tri", "components": [{"type": "MeshFilter", "fields": {"mesh": {"mesh": "meshes/triangle.json"}}}]},
    {"id": 3, "name": "Rope", "components": [{"type": "LineRenderer", "fields": {
      "positions": [[0, 0, 0], [0, 1, 0]], "startWidth": 0.05, "endWidth": 0.02, "useWorldSpace": false,
      "startColor": [1, 0, 0]}}]},
    {"id": 4, "name": "Sign", "components": [{"type": "TextMesh", "fields": {
      "text": "Coins: < 3 >", "anchor": "MiddleCenter", "alignment": "Center", "fontSize": 40, "color": [1, 1, 0]}}]},
    {"id": 5, "name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {
      "mesh": {"primitive": "Capsule"}, "bones": [{"object": 6}], "rootBone": {"object": 6},
      "materials": [{"material": "materials/plain.json"}]}}],
     "children": [{"id": 6, "name": "Hips"}]}
  ]})"));
  auto* box = GameObject::Find("Box");
  // Compared by pointer: a primitive named in a scene file is the world's shared mesh, not one
  // built for this object.
  EXPECT_EQ(box->GetComponent<MeshFilter>()->sharedMesh, Mesh::Primitive(PrimitiveType::Cube));
  // The enabled switch stands beside "fields" in the file, because it belongs to every such
  // component rather than to the mesh renderer's own settings.
  EXPECT_FALSE(box->GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(GameObject::Find("Tri")->GetComponent<MeshFilter>()->sharedMesh->vertexCount(), 3);
  auto* rope = GameObject::Find("Rope")->GetComponent<LineRenderer>();
  // Checked with ASSERT because the next line reads point 1.
  ASSERT_EQ(rope->positionCount(), 2);
  EXPECT_EQ(rope->GetPosition(1), Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(rope->startWidth, 0.05f);
  EXPECT_FALSE(rope->useWorldSpace);
  EXPECT_EQ(rope->startColor, Color::red());
  auto* sign = GameObject::Find("Sign")->GetComponent<TextMesh>();
  EXPECT_EQ(sign->text, "Coins: < 3 >");
  EXPECT_EQ(sign->anchor, TextAnchor::MiddleCenter);
  EXPECT_EQ(sign->alignment, TextAlignment::Center);
  auto* body = GameObject::Find("Body")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_EQ(body->bones.size(), 1u);
  // Bones and root bone refer to the object's transform, although the file gives the id of the
  // object.
  EXPECT_EQ(body->bones[0].get(), GameObject::Find("Hips")->transform());
  EXPECT_EQ(body->rootBone.get(), GameObject::Find("Hips")->transform());
  EXPECT_EQ(body->sharedMesh->name, "Capsule");
  // The skinned renderer has the same material slots as the mesh renderer, so this call makes its
  // own copy, which keeps the shader of the file's material.
  ASSERT_TRUE(body->material());
  EXPECT_EQ(body->material()->shader()->name(), "Unlit/Color");
}

TEST_F(RenderComponents, BadRenderingFieldsNameTheObjectAndTheField) {
  // Each scene has a single mistake, and the fragment beside it must appear in one error. List
  // fields add the index of the bad entry, so [0] here is the first point or bone. The bone case
  // names id 77, which no object in that scene has.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"objects": [{"id": 9, "name": "X", "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": "Cone"}}}]}]})",
       "object 9 \"X\": component MeshFilter: field mesh: no primitive \"Cone\""},
      {R"({"objects": [{"id": 9, "name": "X", "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}}]}]})",
       "field mesh: expected {\"mesh\": \"path\"} or {\"primitive\": \"Cube\"}"},
      {R"({"objects": [{"id": 9, "name": "X", "components": [{"type": "TextMesh", "fields": {"anchor": "Middle"}}]}]})",
       "field anchor: unknown value \"Middle\""},
      {R"({"objects": [{"id": 9, "name": "X", "components": [{"type": "LineRenderer", "fields": {"positions": [[0, 0]]}}]}]})",
       "field positions: [0]: "},
      {R"({"objects": [{"id": 9, "name": "X", "components": [{"type": "SkinnedMeshRenderer", "fields": {"bones": [{"object": 77}]}}]}]})",
       "field bones: [0]: "},
  };
  for (auto& [json, expect] : cases) {
    // Cleared for each case, so the count of 1 speaks for this load alone and an error from an
    // earlier one cannot stand in for it.
    log->Clear();
    EXPECT_FALSE(LoadText("bad_parts.json", json)) << json;
    EXPECT_EQ(log->Count(LogLevel::Error, expect), 1) << json;
  }
}

TEST_F(RenderComponents, LinePointsOutsideTheCountAreRefused) {
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {1, 2, 3});
  // With 2 points the valid indices are 0 and 1, so 2 is the first one outside. The write is
  // refused rather than growing the line, and the points already there keep their values.
  line->SetPosition(2, {9, 9, 9});
  EXPECT_EQ(log->Count(LogLevel::Error, "LineRenderer on \"Line\": SetPosition(2) is outside its 2 points"), 1);
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
  // Points added by SetPositionCount start at zero until they are set.
  EXPECT_EQ(line->GetPosition(1), Vector3::zero());
  // A bad read gives zero as well as an error. The value alone does not tell it from a real point
  // at the origin.
  EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
  EXPECT_EQ(log->Count(LogLevel::Error, "GetPosition(-1)"), 1);
  // SetPositions replaces the whole line and sets the count itself, so the 2 set earlier is no
  // limit here.
  line->SetPositions({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  EXPECT_EQ(line->positionCount(), 3);
}

// The mesh filter follows the same pattern as a renderer's material: mesh() makes a copy on first
// access and gives that same copy afterwards.
TEST_F(RenderComponents, AFiltersOwnMeshLeavesTheSharedOneAlone) {
  auto* f = GameObject::Create("Box")->AddComponent<MeshFilter>();
  f->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
  auto mine = f->mesh();
  EXPECT_NE(mine, Mesh::Primitive(PrimitiveType::Cube));
  EXPECT_EQ(f->mesh(), mine);
  // The edit goes into the copy's vertices. If the copy still shared its vertex list with the
  // cube, every box in the world would be bent too.
  mine->vertices[0] = {5, 5, 5};
  // The cube is fetched again rather than read through the filter, so this looks at what other
  // users of the shape would get.
  EXPECT_NE(Mesh::Primitive(PrimitiveType::Cube)->vertices[0], Vector3(5, 5, 5));
}

}  // namespace
