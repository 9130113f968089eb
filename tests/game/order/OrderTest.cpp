// Golden tests of the game's order: every registered type with its execution
// priority, and the phases and hooks of one full frame in the order they run.
// A change to either is a change to how every frame runs: update the golden
// text here and the prose in docs/architecture.md together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ExecutionOrder.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace engine {
void RegisterPhysicsTypes();
}

namespace game {
namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Records the world's own phases (the subsystem hooks).
class PhaseProbe : public engine::Subsystem {
 public:
  void BeginFrame() override { Journal().push_back("BeginFrame"); }
  void FixedStep(float) override { Journal().push_back("FixedStep"); }
  void Animate(float) override { Journal().push_back("Animate"); }
  void Render() override { Journal().push_back("Render"); }
};

// Records its component hooks; frame 1 arms the waits and calls that fall
// due in frame 2, the recorded frame.
class HookProbe : public engine::Component {
 public:
  std::string label;
  engine::Handle<engine::GameObject> victim;
  int updates = 0, lates = 0;
  void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnStart() override { Note("OnStart"); }
  void OnFixedUpdate() override { Note("OnFixedUpdate"); }
  void OnUpdate() override;
  void OnLateUpdate() override {
    Note("OnLateUpdate");
    if (++lates != 1) return;
    StartRoutine(AfterNextFrame());
    StartRoutine(AfterFixedStep());
    Invoke(&HookProbe::Invoked, 0.001f);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Invoked() { Note("Invoke"); }
  engine::Routine AfterNextFrame() {
    co_await engine::NextFrame();
    Note("routine NextFrame");
  }
  engine::Routine AfterFixedStep() {
    co_await engine::NextFixedStep();
    Note("routine NextFixedStep");
  }
  engine::Routine AtEndOfFrame() {
    co_await engine::EndOfFrame();
    Note("routine EndOfFrame");
  }
};
class BackEndProbe : public HookProbe {};
class DefaultProbe : public HookProbe {};

void HookProbe::OnUpdate() {
  Note("OnUpdate");
  ++updates;
  if (updates == 1 && victim) {
    // Made after this frame's before-first-frame calls: its own come next frame.
    auto* newcomer = engine::GameObject::Create("newcomer")->AddComponent<DefaultProbe>();
    newcomer->label = "newcomer";
  }
  if (updates == 2 && victim) {
    StartRoutine(AtEndOfFrame());
    engine::Destroy(victim.get());
  }
}

class OrderTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
    engine::RegisterPhysicsTypes();
  }
};

TEST_F(OrderTest, EveryTypeWithItsPriority) {
  std::vector<std::pair<int, std::string>> types;
  for (const engine::ComponentType* t : engine::TypeRegistry::All())
    if (t->name.find("Probe") == std::string::npos && t->name != "ForgetsOnClone")  // this binary's own test types
      types.emplace_back(t->priority, t->name);
  std::sort(types.begin(), types.end());
  std::string got;
  for (auto& [p, n] : types) got += std::to_string(p) + " " + n + "\n";
  const char* golden = R"(-1001 DataStrings
-1000 DataStorage
-1000 Rigidbody
-900 BoxCollider
-900 CapsuleCollider
-900 MeshCollider
-900 SphereCollider
-500 ControllerWorldForward
-490 ChestBeam
-480 Controls
-480 DaydreamControls
-480 OculusControls
-480 QuestControls
-480 RiftControls
-480 ViveControls
-480 WaveControls
-470 ControllerPointer
-400 TutorialCardMenu
-392 CameraManager
-391 CameraEffects
-390 PlayerController
-100 DaydreamHeadset
-100 DaydreamTrackedController
-100 FocusPoseTracker
-100 OculusCameraRig
-100 OculusTrackedRemote
-100 VivePoseTracker
0 AmbushPixieAI
0 AmbushZombie_AI
0 AnimatedUVs
0 Animator
0 ApplicationManager
0 AudioListener
0 AudioManager
0 AudioSource
0 AutoRotate
0 AutoTransforms
0 Ball
0 BallFactory
0 BallLauncher
0 BallLivesWarningManager
0 BallMovementStopper
0 BallRemover
0 BallUndoCounter
0 BillboardFront
0 Button
0 CamFX_BlackFade
0 CamFX_BlackVignette
0 CamFX_Damage
0 Camera
0 Canvas
0 CanvasGroup
0 ChangeColorTest
0 CharacterBehavior
0 Character_GalleryTutorial_Observer
0 CoinRotation
0 ColliderBridge
0 ControllerCheck
0 ControllerUIPointer
0 ControlsUISwapper
0 CurveTransforms
0 DraggableObject
0 DriftingUVs
0 EndSmoke
0 EventSystem
0 ExternalText
0 FakeSplash
0 FlyingPixie
0 ForceSleepingAgent
0 GalleryTutorial
0 GraphicRaycaster
0 HandUI_Assigner
0 HelipadZombieCounter
0 Image
0 ImageSlowScale
0 InitalSceneSwitch
0 Key
0 KeyUnlockShield
0 Line
0 LineRenderer
0 LossConditions
0 MeshFilter
0 MeshRenderer
0 MoveDownards
0 NavMeshAgent
0 NavMeshVolume
0 NestedTowerHandler
0 ParticleSortingLayer
0 ParticleSystem
0 ParticleSystemRenderer
0 Pickup
0 PlatformManager
0 PlayerCollisionDamage
0 PlyxCanvas
0 PlyxMesh
0 PlyxMimeTransform
0 PlyxMimeTransformUpdater
0 PointGraph
0 PointerIOBJ
0 PointerInputModule
0 PositionMatch
0 PropPosition
0 RawImage
0 RectTransform
0 RenderOrderFix
0 RotateAround
0 ScoreboardHandler
0 Seeker
0 SetYRotationWithinRange
0 SkinnedMeshRenderer
0 SpawnKeys
0 SpriteRotator
0 TeleportPoint
0 TeleportWinObserver
0 TempCoinDisplay
0 Text
0 TextMesh
0 TrapTeleportHandler
0 TutorialHealthCounter
0 TutorialObj_Observer
0 TutorialPixie
0 Tutorial_SkipButton
0 UIShotDisabler
0 UndoSystem
0 VelocityParticle
0 VelocityRadialUI
0 VulnerableSpot
0 WakeOnCollisionExit
0 Wind
0 timer
)";
  EXPECT_EQ(got, golden);
}

TEST_F(OrderTest, OneFullFrameRunsEveryPhaseAndHookInOrder) {
  engine::TypeList list;
  list.Add<BackEndProbe>("BackEndProbe", order::kInputBackEnd);
  list.Add<DefaultProbe>("DefaultProbe", order::kDefault);
  world->GetSubsystem<PhaseProbe>();
  // Made in reverse priority order: the priority, not creation, decides.
  auto* late = engine::GameObject::Create("late")->AddComponent<DefaultProbe>();
  late->label = "default";
  auto* early = engine::GameObject::Create("early")->AddComponent<BackEndProbe>();
  early->label = "backEnd";
  auto* victim = engine::GameObject::Create("victim")->AddComponent<DefaultProbe>();
  victim->label = "victim";
  late->victim = victim->gameObject();
  // Frame 1 has no physics step at 1/72 s; frame 2 reaches the 0.02 s step.
  Frames(1);
  Journal().clear();
  Frames(1);
  const std::vector<std::string> golden = {
      // 1. BeginFrame: time, timeline, devices latched (the subsystems).
      // 2. Before-first-frame calls of components enabled since the last frame.
      // 3. Physics: OnFixedUpdate on all, the step, then routines waiting for it.
      // 4. OnUpdate on all, priority then creation order.
      // 5. Routines waiting for the next frame, then delayed invocations.
      // 6. Animators. 7. OnLateUpdate. 8. Drawing and the listener.
      // 9. Routines waiting for the end of the frame. 10. Deferred destruction.
      "BeginFrame",
      "newcomer:OnStart",
      "backEnd:OnFixedUpdate",
      "default:OnFixedUpdate",
      "victim:OnFixedUpdate",
      "newcomer:OnFixedUpdate",
      "FixedStep",
      "backEnd:routine NextFixedStep",
      "default:routine NextFixedStep",
      "victim:routine NextFixedStep",
      "backEnd:OnUpdate",
      "default:OnUpdate",
      "victim:OnUpdate",
      "newcomer:OnUpdate",
      "backEnd:routine NextFrame",
      "default:routine NextFrame",
      "victim:routine NextFrame",
      "backEnd:Invoke",
      "default:Invoke",
      "victim:Invoke",
      "Animate",
      "backEnd:OnLateUpdate",
      "default:OnLateUpdate",
      "victim:OnLateUpdate",
      "newcomer:OnLateUpdate",
      "Render",
      "default:routine EndOfFrame",
      "victim:OnDisable",
      "victim:OnDestroy"};
  EXPECT_EQ(Journal(), golden);
}

}  // namespace
}  // namespace game
