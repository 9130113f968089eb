// Controller presence and the hand interface: the controller-missing prompt,
// the controls picture of the live back end, the hand-interface assigner
// that hands "HandUI" and "ScoreBoardCanvas" to the projected mesh, and the
// event system's pointer made from the controller ray.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/xr/OculusKit.h"
#include "engine/xr/XrSystem.h"
#include "game/core/input/ControllerCheck.h"
#include "game/core/input/ControllerUIPointer.h"
#include "game/core/input/Controls.h"
#include "game/core/input/ControlsUISwapper.h"
#include "game/core/input/HandUI_Assigner.h"
#include "game/core/platform/CameraManager.h"
#include "game/meshui/PlyxMesh.h"
#include "tests/engine/ui/EventTestSupport.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace game;
using namespace game::test;
using engine::xr::OculusController;

namespace {

class HandInterface : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Types are registered before any test adds a component. The Go set up below is the default; a
    // test that needs another headset configures it again before it builds its objects.
    RegisterAllTypes();
    engine::RegisterPhysicsTypes();
    xr::XrSystem::Current().devices().Configure(xr::HeadsetFamily::Oculus_Go);
  }
  // A back end under a camera manager whose centre eye is eye; made live.
  Controls* LiveBackEnd(render::Camera* eye) {
    GameObject* rig = GameObject::Create("CameraRig");
    auto* manager = rig->AddComponent<CameraManager>();
    manager->activeCamera->SetCenterEye(eye);
    // The back end sits below the camera manager's object, and the eye is set on the manager
    // before the back end is created.
    GameObject* entry = GameObject::Create("Rig_Oculus_Go", rig->transform());
    auto* c = entry->AddComponent<Controls>();
    Controls::Instance = Handle<Controls>(c);
    return c;
  }
  // The name is what matters, as the assigner finds its canvases by object name. The canvas stands
  // 1000 units below the origin.
  ui::Canvas* Canvas(const std::string& name) {
    return engine::test::MakeWorldCanvas(name, {0, -1000, 0}, {100, 50}, nullptr);
  }
  // The assigner on an object with a disabled PlyxMesh.
  HandUI_Assigner* Assigner(Transform* parent = nullptr) {
    // Built inactive so that the mesh filter, the renderer and the disabled mesh are all in place
    // when the assigner is created on activation.
    GameObject* go = MakeInactive("HandMesh", parent);
    go->AddComponent<render::MeshFilter>()->sharedMesh = render::Mesh::Primitive(render::PrimitiveType::Quad);
    go->AddComponent<render::MeshRenderer>();
    // Starts disabled so that the mesh does not begin before it has a canvas; the assigner enables
    // it when it hands one over.
    go->AddComponent<PlyxMesh>()->SetEnabled(false);
    auto* a = go->AddComponent<HandUI_Assigner>();
    go->SetActive(true);
    return a;
  }
  // Raises both notifications in a fixed order, sceneLoaded first and then the level's build
  // index. Index 1 stands for the game scene, the one that also brings the score board; tests use
  // 0 for another level.
  Scene* LoadEmptyScene(int buildIndex) {
    // The notifications of a load, as the scene manager raises them.
    Scene* s = World::Current().CreateScene("Level" + std::to_string(buildIndex), buildIndex);
    SceneManager::sceneLoaded().Raise(s, LoadSceneMode::Additive);
    World::Current().NotifyLevelLoaded(buildIndex);
    return s;
  }
};

struct ConnectedCase {
  const char* name;
  // A set of OculusController bits, so several controllers can be connected at once.
  uint32_t connected;
  bool one;
};

class OneRemote : public HandInterface, public ::testing::WithParamInterface<ConnectedCase> {};

TEST_P(OneRemote, CountsOnlyALeftOrARightTrackedRemoteAlone) {
  EXPECT_EQ(ControllerCheck::OneTrackedRemote(GetParam().connected), GetParam().one);
}

// Exactly one of the two remote bits must be set. Left and right together fail, as does neither;
// Touch bits are ignored, so Touch alone fails while Touch with the left remote passes.
INSTANTIATE_TEST_SUITE_P(
    Table, OneRemote,
    ::testing::Values(ConnectedCase{"Right", OculusController::RTrackedRemote, true},
                      ConnectedCase{"Left", OculusController::LTrackedRemote, true},
                      ConnectedCase{"Both", OculusController::LTrackedRemote | OculusController::RTrackedRemote, false},
                      ConnectedCase{"None", OculusController::None, false},
                      ConnectedCase{"TouchPair", OculusController::Touch, false},
                      ConnectedCase{"RemoteBesideTouch", OculusController::Touch | OculusController::LTrackedRemote,
                                    true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(HandInterface, ThePromptShowsFromTheFrameTheRemoteIsGoneUntilItIsBack) {
  GameObject* prompt = GameObject::Create("ConnectController");
  GameObject* go = MakeInactive("ControllerCheck");
  go->AddComponent<ControllerCheck>()->controller = prompt;
  go->SetActive(true);
  EXPECT_FALSE(prompt->activeSelf());  // hidden when created
  // The check moves itself to the kept scene when it is created, before any frame has run.
  EXPECT_EQ(go->scene(), World::Current().keptScene());
  Frames(1);
  EXPECT_FALSE(prompt->activeSelf());
  xr::XrSystem::Current().devices().SetConnected(xr::Hand::Right, false);
  Frames(1);
  EXPECT_TRUE(prompt->activeSelf());
  xr::XrSystem::Current().devices().SetConnected(xr::Hand::Right, true);
  Frames(1);
  EXPECT_FALSE(prompt->activeSelf());
}

// Touch controllers are connected here but are not tracked remotes, the "TouchPair" row of the
// table above. Creation hides the prompt, so it is the per-frame check that brings it up.
TEST_F(HandInterface, WithTouchControllersThePromptStaysShown) {
  xr::XrSystem::Current().devices().Configure(xr::HeadsetFamily::Oculus_Rift);
  GameObject* prompt = GameObject::Create("ConnectController");
  GameObject* go = MakeInactive("ControllerCheck");
  go->AddComponent<ControllerCheck>()->controller = prompt;
  go->SetActive(true);
  Frames(2);
  EXPECT_TRUE(prompt->activeSelf());
}

TEST_F(HandInterface, APromptlessCheckWarnsOnceAndDoesNothing) {
  GameObject::Create("ControllerCheck")->AddComponent<ControllerCheck>();
  xr::XrSystem::Current().devices().SetConnected(xr::Hand::Right, false);
  // The remote is missing for three frames, yet the count stays at one: the warning is not
  // repeated by the per-frame check.
  Frames(3);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no prompt object"), 1);
}

TEST_F(HandInterface, TheSwapperPutsTheLiveDiagramOnTheImageAndTheMesh) {
  Controls* c = LiveBackEnd(engine::test::MakeEye());
  auto tex = std::make_shared<render::Texture2D>(4, 4);
  c->controlsImage = render::Sprite::Create(tex, {0, 0, 4, 4});
  GameObject* go = MakeInactive("Diagram");
  auto* image = engine::test::MakeImage("Picture", nullptr, {0, 0}, {10, 10});
  auto* r = go->AddComponent<render::MeshRenderer>();
  auto shared = std::make_shared<render::Material>();
  r->SetSharedMaterial(shared);
  auto* s = go->AddComponent<ControlsUISwapper>();
  s->image = image;
  s->controlsRenderer = r;
  // Activation alone does the swap; no frame is run before the checks. The image and the renderer
  // must therefore be assigned while the object is still inactive.
  go->SetActive(true);
  EXPECT_EQ(image->sprite, c->controlsImage);
  EXPECT_EQ(r->sharedMaterial()->GetTexture("_MainTex"), tex);
  // The diagram goes into both slots of the mesh's material, the main texture and the emission
  // map.
  EXPECT_EQ(r->sharedMaterial()->GetTexture("_EmissionMap"), tex);
  EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);  // the renderer's own copy, not the shared material
}

TEST_F(HandInterface, TheSwapperWithoutABackEndOrDiagramWarnsAndChangesNothing) {
  auto* image = engine::test::MakeImage("Picture", nullptr, {0, 0}, {10, 10});
  GameObject* go = MakeInactive("Diagram");
  go->AddComponent<ControlsUISwapper>()->image = image;
  go->SetActive(true);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no live input back end"), 1);
  LiveBackEnd(engine::test::MakeEye());
  // The swap happens on activation and the first swapper has used up its turn, so a new object is
  // needed to reach the second warning, for a live back end without a picture.
  GameObject* again = MakeInactive("Diagram2");
  again->AddComponent<ControlsUISwapper>()->image = image;
  again->SetActive(true);
  EXPECT_EQ(log->Count(LogLevel::Warning, "has no controlsImage"), 1);
  EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(HandInterface, HandUIAtTheLoadAndTheScoreBoardAtTheEndOfTheFrame) {
  ui::Canvas* hand = Canvas("HandUI");
  ui::Canvas* board = Canvas("ScoreBoardCanvas");
  HandUI_Assigner* a = Assigner();
  auto* mesh = a->GetComponent<PlyxMesh>();
  // HandUI is assigned and the mesh enabled inside this call, before a frame has run; the score
  // board replaces it only at the end of the next frame. The mesh thus begins with HandUI, and its
  // receiver stays on that canvas although CanvasToProject has moved on.
  LoadEmptyScene(1);
  EXPECT_EQ(mesh->CanvasToProject.get(), hand);
  EXPECT_TRUE(mesh->enabled());
  Frames(1);
  EXPECT_EQ(mesh->CanvasToProject.get(), board);
  // The mesh took the canvas set before its first frame.
  EXPECT_EQ(mesh->receiver()->gameObject(), hand->gameObject());
}

TEST_F(HandInterface, OtherLevelsGetHandUIOnly) {
  ui::Canvas* hand = Canvas("HandUI");
  Canvas("ScoreBoardCanvas");
  HandUI_Assigner* a = Assigner();
  LoadEmptyScene(0);
  // The score board would arrive at the end of the first frame, so two frames leave room for a
  // wrong assignment to show. The board exists here, and only the build index keeps it away.
  Frames(2);
  EXPECT_EQ(a->GetComponent<PlyxMesh>()->CanvasToProject.get(), hand);
}

TEST_F(HandInterface, AnInactiveAssignerIsActivatedByTheGameScenesLoad) {
  Canvas("HandUI");
  ui::Canvas* board = Canvas("ScoreBoardCanvas");
  HandUI_Assigner* a = Assigner();
  // The assigner was active once when it was built, so its creation step has run and it goes on
  // hearing loads while inactive. Index 1 then makes it activate its own object.
  a->gameObject()->SetActive(false);
  LoadEmptyScene(1);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  Frames(1);
  EXPECT_EQ(a->GetComponent<PlyxMesh>()->CanvasToProject.get(), board);
}

TEST_F(HandInterface, AnAssignerUnderAnInactiveParentWarnsAndSkips) {
  Canvas("HandUI");
  Canvas("ScoreBoardCanvas");
  GameObject* parent = GameObject::Create("Hand");
  HandUI_Assigner* a = Assigner(parent->transform());
  // The parent is switched off only after the assigner has been created. Activating itself cannot
  // help below an inactive parent, so it has to give up before it starts the delayed step: the
  // test expects a warning, no routine error and no canvas, not even HandUI.
  parent->SetActive(false);
  LoadEmptyScene(1);
  Frames(1);
  EXPECT_EQ(log->Count(LogLevel::Warning, "its parent is inactive"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "routine"), 0);
  EXPECT_EQ(a->GetComponent<PlyxMesh>()->CanvasToProject.get(), nullptr);
}

TEST_F(HandInterface, MissingCanvasesOrMeshWarnAndKeepWhatTheMeshHas) {
  ui::Canvas* hand = Canvas("HandUI");
  HandUI_Assigner* a = Assigner();
  // The load assigns HandUI, and the search for the score board at the end of the frame fails. The
  // mesh must then keep HandUI and not be set to null.
  LoadEmptyScene(1);
  Frames(1);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no active object \"ScoreBoardCanvas\""), 1);
  EXPECT_EQ(a->GetComponent<PlyxMesh>()->CanvasToProject.get(), hand);
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<HandUI_Assigner>();
  // Both assigners hear this load, but the first has a mesh, so the single warning belongs to the
  // bare one.
  LoadEmptyScene(0);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no PlyxMesh on its object"), 1);
}

TEST_F(HandInterface, ADestroyedAssignerHearsNoMoreLoads) {
  Canvas("HandUI");
  HandUI_Assigner* a = Assigner();
  World::Current().DestroyImmediate(a->gameObject());
  // There is no score board in this world, so an assigner still listening would log a warning by
  // the end of the frame. An empty log shows that it has stopped.
  LoadEmptyScene(1);
  Frames(1);
  EXPECT_EQ(log->lines().size(), 0u);
}

TEST_F(HandInterface, TheUIPointerIsTheControllerRayOnTheCentreEyeWithActionAsThePress) {
  render::Camera* eye = engine::test::MakeEye();
  Controls* c = LiveBackEnd(eye);
  GameObject* hand = GameObject::Create("GoTrackedRemote");
  // The hand is placed and turned away from the eye, so a pointer taken from the head's own
  // direction would give a different screen point.
  hand->transform()->SetPosition({0.2f, -0.3f, 0});
  hand->transform()->SetRotation(Quaternion::Euler({0, 10, 0}));
  c->controllerTransform = hand->transform();
  auto* p = GameObject::Create("EventSystem")->AddComponent<ControllerUIPointer>();
  ui::PointerSample s = p->SamplePointer();
  ASSERT_TRUE(s.present);
  // The ray is followed for 100 units and that point is projected through the eye. With a yaw of
  // 10 degrees it lies about 98.5 units ahead and 17.4 to the side.
  Vector3 aim = hand->transform()->position() + hand->transform()->forward() * 100.0f;
  Vector3 want = eye->WorldToScreenPoint(aim);
  EXPECT_NEAR(s.position.x, want.x, 1e-3);
  EXPECT_NEAR(s.position.y, want.y, 1e-3);
  EXPECT_FALSE(s.pressed);
  hand->transform()->SetRotation(Quaternion::Euler({0, 180, 0}));  // pointing behind the head
  // The aim point now lies behind the eye, where a projection gives no usable screen position, so
  // the sample must report no pointer at all.
  EXPECT_FALSE(p->SamplePointer().present);
}

}  // namespace
