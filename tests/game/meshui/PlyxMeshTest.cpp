// The canvas projected onto a mesh: what Setup builds, how pointer events
// that hit the mesh are forwarded to the canvas, and the faults it guards
// against (duplicate and unmapped hits, a hand switched off and on, no canvas,
// colliders without texture coordinates, textures of no pixels).
#include <algorithm>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/CameraManager.h"
#include "tests/game/meshui/MeshUiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace game;
using namespace game::test;
using engine::test::MakeEye;
using engine::test::MakeImage;

namespace {

// One row of the table: a canvas size in its own units, the factor the mesh is given, and the
// pixel size the render texture must come out at. The case name becomes part of the test name, so
// GoogleTest needs it to be unique and made of letters and digits only.
struct TextureCase {
  const char* name;
  Vector2 size;
  float factor;
  int width, height;
};

class TextureSize : public MeshUi, public ::testing::WithParamInterface<TextureCase> {};

// Each side is size times factor, cut down to a whole number and then raised to at least 1. A
// width of 1001 at 0.3 gives 300.3 and so 300 pixels, while a 2 x 1 canvas at 0.1 gives 0.2 and
// 0.1, which would both be cut to 0 and must become 1.
TEST_P(TextureSize, IsTheCanvasTimesTheFactorTruncatedAndAtLeastOnePixel) {
  const TextureCase& c = GetParam();
  Canvas* canvas = MakeCanvas("HandUI", c.size);
  MakeMesh(canvas, c.factor);
  Frames(1);
  // MakeCanvas clears worldCamera, so a camera found here after the first frame is one that the
  // mesh's setup put there.
  render::Camera* cam = canvas->worldCamera.get();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(cam->targetTexture, nullptr);
  EXPECT_EQ(cam->targetTexture->width(), c.width);
  EXPECT_EQ(cam->targetTexture->height(), c.height);
  EXPECT_EQ(cam->targetTexture->depthBits(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TextureSize,
                         ::testing::Values(TextureCase{"Half", {1000, 500}, 0.5f, 500, 250},
                                           TextureCase{"Truncated", {1001, 500}, 0.3f, 300, 150},
                                           TextureCase{"Whole", {640, 480}, 1.0f, 640, 480},
                                           TextureCase{"NeverBelowOnePixel", {2, 1}, 0.1f, 1, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MeshUi, TheHiddenCameraStandsBehindTheCanvasAndDrawsOnlyItsLayer) {
  Canvas* canvas = MakeCanvas();
  // The canvas is turned so that its own forward no longer lies along world Z. An offset or
  // rotation taken in world axes instead of the canvas's would then miss the expected pose.
  canvas->transform()->SetRotation(Quaternion::Euler({0, 90, 0}));
  MakeMesh(canvas);
  Frames(1);
  render::Camera* cam = canvas->worldCamera.get();
  ASSERT_NE(cam, nullptr);
  Transform* ct = canvas->transform();
  // The camera stands 90 units back, which puts the canvas plane between the clip planes at 2 and
  // 100. Changing the distance or either plane alone can clip the whole canvas out of the texture.
  Vector3 want = ct->position() - ct->forward() * 90.0f;
  EXPECT_NEAR((cam->transform()->position() - want).magnitude(), 0, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(cam->transform()->rotation(), ct->rotation()), 0, 1e-3);
  EXPECT_EQ(cam->transform()->parent(), ct);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 2);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 100);
  EXPECT_FLOAT_EQ(cam->depth, -1);
  int ui = LayerMask::NameToLayer("UI");
  EXPECT_EQ(cam->cullingMask, 1 << ui);
  EXPECT_EQ(canvas->gameObject()->layer(), ui);
  EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
  EXPECT_EQ(cam->clearFlags, render::CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor, Color(0, 0, 0, 0));
  EXPECT_TRUE(cam->gameObject()->HasHideFlag(HideFlags::HideAndDontSave));
  const std::string& n = cam->gameObject()->name();
  // The name is a 19-character prefix followed by a 36-character UUID. The first dash of a UUID
  // comes after 8 digits, hence index 19 + 8 below; the texture's prefix is 23 characters long,
  // hence substr(23).
  ASSERT_EQ(n.size(), std::string("Temp_Plyx_CanvasCam").size() + 36);
  EXPECT_EQ(n.rfind("Temp_Plyx_CanvasCam", 0), 0u);
  EXPECT_EQ(n[19 + 8], '-');
  EXPECT_EQ(cam->targetTexture->name().rfind("Temp_Plyx_RenderTexture", 0), 0u);
  EXPECT_NE(cam->targetTexture->name().substr(23), n.substr(19));  // two UUIDs
  // The projection covers the canvas rectangle exactly: its corners are the viewport's.
  Vector3 corners[4];
  // Corner 0 is compared with viewport (0, 0) and corner 2, the opposite one, with (1, 1).
  // Together they fix both the size and the aspect of the projection, and forwarding relies on
  // that: a texture coordinate on the mesh has to be the same fraction of the canvas.
  canvas->GetComponent<RectTransform>()->GetWorldCorners(corners);
  Vector3 lowLeft = cam->WorldToViewportPoint(corners[0]);
  Vector3 upRight = cam->WorldToViewportPoint(corners[2]);
  EXPECT_NEAR(lowLeft.x, 0, 1e-4);
  EXPECT_NEAR(lowLeft.y, 0, 1e-4);
  EXPECT_NEAR(upRight.x, 1, 1e-4);
  EXPECT_NEAR(upRight.y, 1, 1e-4);
}

TEST_F(MeshUi, AnEmptyLayerNameCountsAsUI) {
  Canvas* canvas = MakeCanvas();
  // Assembled by hand so that the layer field is set while the object is still inactive; MakeMesh
  // hands its object back already active.
  GameObject* go = MakeInactive("Hand");
  go->AddComponent<render::MeshFilter>()->sharedMesh = render::Mesh::Primitive(render::PrimitiveType::Quad);
  go->AddComponent<render::MeshRenderer>();
  PlyxMesh* m = go->AddComponent<PlyxMesh>();
  m->CanvasToProject = canvas;
  m->HideOriginalCanvasInLayer = "";
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(m->HideOriginalCanvasInLayer, "UI");
  EXPECT_EQ(canvas->gameObject()->layer(), LayerMask::NameToLayer("UI"));
}

TEST_F(MeshUi, TheCanvasRaycasterIsReplacedKeepingItsSettings) {
  Canvas* canvas = MakeCanvas();
  // The settings are changed before the mesh exists, because setup copies them from the raycaster
  // it finds on the canvas. This pointer must not be used after the frame below, which destroys
  // the object behind it.
  auto* old = canvas->GetComponent<GraphicRaycaster>();
  old->ignoreReversedGraphics = false;
  old->blockingObjects = BlockingObjects::ThreeD;
  old->blockingMask = 1 << 3;
  PlyxMesh* m = MakeMesh(canvas);
  Frames(1);
  ASSERT_NE(m->receiver(), nullptr);
  EXPECT_EQ(m->receiver()->gameObject(), canvas->gameObject());
  EXPECT_FALSE(m->receiver()->ignoreReversedGraphics);
  EXPECT_EQ(m->receiver()->blockingObjects, BlockingObjects::ThreeD);
  EXPECT_EQ(m->receiver()->blockingMask, -1);  // the mask keeps the new raycaster's default
  auto raycasters = canvas->gameObject()->GetComponents<GraphicRaycaster>();
  ASSERT_EQ(raycasters.size(), 1u);  // the old one was destroyed at the end of the frame
  EXPECT_EQ(raycasters[0], m->receiver());
  // A mesh without a collider got a mesh collider made from its mesh.
  auto* mc = m->GetComponent<MeshCollider>();
  ASSERT_NE(mc, nullptr);
  EXPECT_NE(mc->mesh(), nullptr);
}

TEST_F(MeshUi, ACanvasWithoutARaycasterGetsADefaultOne) {
  Canvas* canvas = MakeCanvas();
  // Removed at once rather than at the end of the frame, so that setup in the coming frame finds
  // no raycaster to copy from.
  World::Current().DestroyImmediate(canvas->GetComponent<GraphicRaycaster>());
  PlyxMesh* m = MakeMesh(canvas);
  Frames(1);
  ASSERT_NE(m->receiver(), nullptr);
  EXPECT_TRUE(m->receiver()->ignoreReversedGraphics);
}

// A camera the canvas already has is adopted, not replaced: it keeps its texture, here 64 x 32
// whatever the factor says, and that texture is what the mesh shows.
TEST_F(MeshUi, AnExistingWorldCameraIsKeptWithItsTextureButHiddenAndMovedUnderTheCanvas) {
  Canvas* canvas = MakeCanvas();
  render::Camera* own = MakeEye("OwnCam");
  own->transform()->SetPosition({3, 3, 3});
  auto tex = std::make_shared<render::RenderTexture>(64, 32);
  own->targetTexture = tex;
  canvas->worldCamera = own;
  PlyxMesh* m = MakeMesh(canvas);
  Frames(1);
  EXPECT_EQ(canvas->worldCamera.get(), own);
  EXPECT_EQ(own->targetTexture, tex);
  EXPECT_EQ(own->transform()->parent(), canvas->transform());
  // Becoming a child of the canvas, which sits at y -1000, must not shift the camera: its world
  // position stays the same and its local one makes up the difference.
  EXPECT_NEAR((own->transform()->position() - Vector3{3, 3, 3}).magnitude(), 0, 1e-4);
  EXPECT_TRUE(own->gameObject()->HasHideFlag(HideFlags::HideAndDontSave));
  EXPECT_EQ(m->GetComponent<render::MeshRenderer>()->sharedMaterials().back()->mainTexture(), tex);
}

// The rule under test: with layering on, the projection takes over the slot that shows a render
// texture, or is appended when no slot does. With layering off, the whole list gives way to the
// one new material. So three materials with a render texture in slot 1 stay three, and two without
// one become three with the new one in slot 2.
struct MaterialCase {
  const char* name;
  bool layering;
  int existing;       // materials on the renderer before
  int renderTexSlot;  // which of them shows a render texture (-1: none)
  size_t count;       // materials after
  int newSlot;        // where the projection's material is
};

class MaterialPlacement : public MeshUi, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialPlacement, FollowsTheLayeringRule) {
  const MaterialCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeInactive("Hand");
  go->AddComponent<render::MeshFilter>()->sharedMesh = render::Mesh::Primitive(render::PrimitiveType::Quad);
  auto* r = go->AddComponent<render::MeshRenderer>();
  std::vector<std::shared_ptr<render::Material>> before;
  for (int i = 0; i < c.existing; ++i) {
    auto mat = std::make_shared<render::Material>();
    // Only the chosen slot holds a RenderTexture; the others hold a Texture2D. All of them have a
    // main texture, so the slot can be told apart only by the kind of texture, not by whether it
    // has one.
    if (i == c.renderTexSlot)
      mat->SetMainTexture(std::make_shared<render::RenderTexture>(8, 8));
    else
      mat->SetMainTexture(std::make_shared<render::Texture2D>(8, 8));
    before.push_back(mat);
  }
  // The renderer has to carry these materials before the object is activated and the frame runs,
  // since setup decides on the slot from the list it finds.
  r->SetSharedMaterials(before);
  PlyxMesh* m = go->AddComponent<PlyxMesh>();
  m->CanvasToProject = canvas;
  m->UseMaterialLayering = c.layering;
  go->SetActive(true);
  Frames(1);
  const auto& after = r->sharedMaterials();
  ASSERT_EQ(after.size(), c.count);
  auto projected = canvas->worldCamera->targetTexture;
  for (size_t i = 0; i < after.size(); ++i) {
    // The new slot is recognised by its texture, the others by being the very same material
    // objects. An appended slot has no entry in before, so before[i] may be read only in the else
    // branch.
    if (static_cast<int>(i) == c.newSlot)
      EXPECT_EQ(after[i]->mainTexture(), projected) << i;
    else
      EXPECT_EQ(after[i], before[i]) << i;  // the others unchanged
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MaterialPlacement,
                         ::testing::Values(MaterialCase{"SecondShowsARenderTexture", true, 3, 1, 3, 1},
                                           MaterialCase{"NoneShowsOne", true, 2, -1, 3, 2},
                                           MaterialCase{"NoMaterials", true, 0, -1, 1, 0},
                                           MaterialCase{"WithoutLayeringOnlyTheNewOne", false, 3, 1, 1, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MeshUi, TheGeneratedMaterialIsTheStandardShaderInFadeMode) {
  // MakeMesh gives the renderer no materials of its own, so the last entry read below is the
  // generated one.
  PlyxMesh* m = MakeMesh(MakeCanvas());
  Frames(1);
  auto mat = m->GetComponent<render::MeshRenderer>()->sharedMaterials().back();
  EXPECT_EQ(mat->shader()->name(), "Standard");
  EXPECT_FLOAT_EQ(mat->GetFloat("_Mode"), 2);
  EXPECT_EQ(mat->GetInt("_SrcBlend"), 5);
  EXPECT_EQ(mat->GetInt("_DstBlend"), 10);
  EXPECT_EQ(mat->GetInt("_ZWrite"), 0);
  // Of the three blending keywords just this one may be on. They select shader variants, so a
  // change of mode has to switch the other two off as well as set the blend values.
  EXPECT_TRUE(mat->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(mat->IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_FALSE(mat->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(mat->renderQueue(), 3000);
}

// The whole path through the event system: the module's screen point becomes a ray from the eye,
// the hit's texture coordinate becomes a pixel of the hidden camera, and the canvas's receiver is
// asked about that pixel. The centre has uv (0.5, 0.5), and on a 500 x 250 texture that is (250,
// 125). The event itself is rewritten, which is why pointerData shows the mapped point.
TEST_F(MeshUi, APointerOnTheMeshIsForwardedInTheHiddenCamerasPixels) {
  PlyxMesh* m = MakeMesh(MakeCanvas());
  auto* pointer = MakeSystem();
  pointer->next.position = At(kCentre);
  Frames(1);
  ASSERT_NE(m->receiver(), nullptr);                         // set up in this frame's first-frame calls
  EXPECT_NEAR(module->pointerData().position.x, 250, 1e-2);  // the texture's centre
  EXPECT_NEAR(module->pointerData().position.y, 125, 1e-2);
  // Exactly one hit: the canvas's own raycaster does not answer the event system's direct call.
  ASSERT_EQ(module->lastResults().size(), 1u);
  EXPECT_EQ(module->lastResults()[0].gameObject->name(), "Quit");
  // Off the mesh: the event keeps its screen point and gets no hit.
  pointer->next.position = At(kOffMesh);
  // The point mapped in the previous frame must not linger: on a miss the module's data holds the
  // fresh screen point again.
  Frames(1);
  EXPECT_EQ(module->pointerData().position, At(kOffMesh));
  EXPECT_TRUE(module->lastResults().empty());
}

TEST_F(MeshUi, APressThroughTheMeshOnAButtonCallsItsBindingOnce) {
  MakeMesh(MakeCanvas());
  auto* pointer = MakeSystem();
  pointer->next.position = At(kCentre);
  // This frame lets the mesh set itself up and brings the pointer over the button before anything
  // is pressed.
  Frames(1);
  pointer->next.pressed = true;
  Frames(1);
  pointer->next.released = true;
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // A release off the button is no click.
  pointer->next.pressed = true;
  Frames(1);
  // This point has uv (0.95, 0.9), which is pixel (475, 225). At factor 0.5 the 200 x 100 button
  // covers only pixels 200 to 300 by 100 to 150, so the release still reaches the canvas but not
  // the button.
  pointer->next.position = At({0.9f, 0.4f, 5});  // on the mesh, off the button
  pointer->next.released = true;
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

// Says which of the event's two further points lie on the mesh. The current position does so in
// every case, since without that hit nothing would be mapped at all.
struct MappingCase {
  const char* name;
  bool pressOnMesh, previousOnMesh;
};

class PressAndDelta : public MeshUi, public ::testing::WithParamInterface<MappingCase> {};

// Raycast is called directly, without an event system, to show that each point is judged by its
// own ray. A point whose ray misses keeps its screen value even though the position beside it is
// already in texture pixels.
TEST_P(PressAndDelta, AreMappedOnlyWhenTheirRaysHitTheMesh) {
  const MappingCase& c = GetParam();
  PlyxMesh* m = MakeMesh(MakeCanvas());
  Frames(1);
  PointerEventData e;
  e.position = At(kCentre);
  Vector2 press = At(c.pressOnMesh ? Vector3{0.5f, 0, 5} : kOffMesh);  // u = 0.75 on the mesh
  Vector2 previous = At(c.previousOnMesh ? Vector3{-0.5f, 0, 5} : kOffMesh);
  e.pressPosition = press;
  // The event stores no previous position, only the step since then, so the mesh has to recover it
  // as position minus delta. That works only with the screen position, before it is overwritten.
  // With the previous point at x -0.5 the mapped value is u 0.25, pixel 125, and the new delta is
  // 250 - 125.
  e.delta = e.position - previous;
  Vector2 screenDelta = e.delta;
  std::vector<RaycastResult> results;
  m->Raycast(e, results);
  EXPECT_NEAR(e.position.x, 250, 1e-2);
  if (c.pressOnMesh)
    EXPECT_NEAR(e.pressPosition.x, 375, 1e-2);
  else
    EXPECT_EQ(e.pressPosition, press);
  if (c.previousOnMesh)
    EXPECT_NEAR(e.delta.x, 125, 1e-2);  // 250 less the mapped 125
  else
    EXPECT_EQ(e.delta, screenDelta);
  EXPECT_EQ(results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, PressAndDelta,
                         ::testing::Values(MappingCase{"BothOnTheMesh", true, true},
                                           MappingCase{"PressOffTheMesh", false, true},
                                           MappingCase{"PreviousOffTheMesh", true, false},
                                           MappingCase{"BothOff", false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MeshUi, AMissLeavesTheEventUntouched) {
  PlyxMesh* m = MakeMesh(MakeCanvas());
  // Without this frame the mesh would not be set up, and an untouched event would say nothing
  // about a missed ray.
  Frames(1);
  PointerEventData e;
  e.position = At(kOffMesh);
  e.pressPosition = {7, 8};
  e.delta = {1, 2};
  std::vector<RaycastResult> results;
  m->Raycast(e, results);
  EXPECT_EQ(e.position, At(kOffMesh));
  EXPECT_EQ(e.pressPosition, Vector2(7, 8));
  EXPECT_EQ(e.delta, Vector2(1, 2));
  EXPECT_TRUE(results.empty());
}

TEST_F(MeshUi, ASecondMeshOnTheSameCanvasLogsAndForwardsNothing) {
  Canvas* canvas = MakeCanvas();
  PlyxMesh* first = MakeMesh(canvas);
  // The first mesh gets a frame to itself so that it holds the canvas before the second one tries.
  Frames(1);
  PlyxMesh* second = MakeMesh(canvas, 0.5f, "Other");
  // The ray through the centre of the first mesh goes on along the Z axis and meets this one too.
  // The empty result below therefore comes from the missing receiver and not from a ray that
  // passes by.
  second->transform()->SetPosition({0, 0, 8});
  Frames(1);
  EXPECT_EQ(log->Count(LogLevel::Info, "was already initialized"), 1);
  EXPECT_NE(first->receiver(), nullptr);
  EXPECT_EQ(second->receiver(), nullptr);
  PointerEventData e;
  e.position = At(kCentre);
  std::vector<RaycastResult> results;
  second->Raycast(e, results);
  EXPECT_TRUE(results.empty());
}

TEST_F(MeshUi, AfterTheHandIsSwitchedOffAndOnTheMeshStillForwards) {
  PlyxMesh* m = MakeMesh(MakeCanvas());
  auto* pointer = MakeSystem();
  pointer->next.position = At(kCentre);
  Frames(1);
  m->gameObject()->SetActive(false);
  // The receiver is given up at the moment of switching off, with no frame in between. Switched on
  // again, the mesh has to obtain one anew, and its own earlier setup must not count as another
  // mesh already holding the canvas.
  EXPECT_EQ(m->receiver(), nullptr);
  Frames(1);
  m->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_EQ(module->lastResults().size(), 1u);
  pointer->next.pressed = true;
  Frames(1);
  pointer->next.released = true;
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

// Without a canvas, setup stops before it changes the mesh object: the mesh collider that a normal
// setup adds is missing too.
TEST_F(MeshUi, NoCanvasToProjectWarnsAndBuildsNothing) {
  PlyxMesh* m = MakeMesh(nullptr);
  Frames(1);
  EXPECT_EQ(log->Count(LogLevel::Warning, "CanvasToProject is not set"), 1);
  EXPECT_FALSE(m->isSetUp());
  EXPECT_EQ(m->GetComponent<Collider>(), nullptr);
}

// The field is read once, when the mesh is set up. A later assignment changes the field only: the
// receiver stays on the first canvas, and the second never gets a camera.
TEST_F(MeshUi, ACanvasAssignedAfterTheFirstFrameIsStoredNotProjected) {
  Canvas* first = MakeCanvas("HandUI");
  PlyxMesh* m = MakeMesh(first);
  Frames(1);
  Canvas* later = MakeCanvas("ScoreBoardCanvas");
  m->CanvasToProject = later;
  Frames(2);
  EXPECT_EQ(m->receiver()->gameObject(), first->gameObject());
  EXPECT_EQ(later->worldCamera.get(), nullptr);
}

TEST_F(MeshUi, AColliderWithoutTextureCoordinatesIsAMissWithOneWarning) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeInactive("Hand");
  go->transform()->SetPosition({0, 0, 5});
  go->AddComponent<render::MeshRenderer>();
  // A collider that is already there is kept, so no mesh collider is made. A box hit carries no
  // texture coordinate, and the mesh has to treat it as a miss.
  go->AddComponent<BoxCollider>();
  PlyxMesh* m = go->AddComponent<PlyxMesh>();
  m->CanvasToProject = canvas;
  m->UseCamera = eye;
  go->SetActive(true);
  auto* pointer = MakeSystem();
  pointer->next.position = At(kCentre);
  // Three frames with the pointer held still: the mesh is asked again each time, yet the warning
  // may appear just once.
  Frames(3);
  EXPECT_TRUE(module->lastResults().empty());
  EXPECT_EQ(module->pointerData().position, At(kCentre));
  EXPECT_EQ(log->Count(LogLevel::Warning, "is not a MeshCollider"), 1);
}

// No frame runs in this test, so each answer is worked out at the time of the call. UseCamera
// comes first, then the centre eye of the live back end, and null stands for neither; a rig that
// comes up or changes later is picked up without another setup.
TEST_F(MeshUi, TheEventCameraIsTheLiveBackEndsCentreEyeUnlessOneIsSet) {
  PlyxMesh* m = MakeMesh(MakeCanvas());
  m->UseCamera = nullptr;
  EXPECT_EQ(m->eventCamera(), nullptr);  // no live back end
  GameObject* rig = GameObject::Create("CameraRig");
  auto* manager = rig->AddComponent<CameraManager>();
  GameObject* backEnd = GameObject::Create("Rig_Oculus_Go", rig->transform());
  Controls::Instance = Handle<Controls>(backEnd->AddComponent<Controls>());
  EXPECT_EQ(m->eventCamera(), nullptr);  // no centre eye yet
  manager->activeCamera->SetCenterEye(eye);
  EXPECT_EQ(m->eventCamera(), eye);
  render::Camera* other = MakeEye("Other");
  m->UseCamera = other;
  EXPECT_EQ(m->eventCamera(), other);
}

}  // namespace
