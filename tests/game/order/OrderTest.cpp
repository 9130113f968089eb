// Golden tests of the game's order: the engine's and the game's priorities on
// one line by name, every registered type away from the default priority, and
// the phases and hooks of one full frame in the order they run.
// A change to either is a change to how every frame runs: update the golden
// text here and the prose in docs/architecture.md together.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ExecutionOrder.h"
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

// The engine's and the game's named priorities on one line, lowest first,
// ties on one row. Printed, so a reader sees the whole order by name.
std::string MergedLine() {
  std::map<int, std::vector<std::string>> line;
  for (const auto& p : engine::order::kNamed) line[p.value].push_back(p.name);
  for (const auto& p : order::kNamed) line[p.value].push_back(p.name);
  std::string out;
  for (auto& [value, names] : line) {
    out += std::to_string(value);
    for (size_t i = 0; i < names.size(); ++i) out += (i ? " = " : " ") + names[i];
    out += "\n";
  }
  return out;
}

bool OnTheLine(int priority) {
  auto named = [priority](const engine::order::NamedPriority& p) { return p.value == priority; };
  return std::any_of(std::begin(engine::order::kNamed), std::end(engine::order::kNamed), named) ||
         std::any_of(std::begin(order::kNamed), std::end(order::kNamed), named);
}

bool IsTestType(const std::string& name) {  // this binary's own test types
  return name.find("Probe") != std::string::npos || name == "ForgetsOnClone";
}

TEST(ExecutionOrder, EngineAndGameTablesMakeOneLine) {
  const std::string got = MergedLine();
  std::cout << got;
  EXPECT_EQ(got, R"(-1001 game::order::kDataStrings
-1000 engine::order::kRigidbody = game::order::kDataStorage
-900 engine::order::kCollider
-500 game::order::kControllerWorldForward
-490 game::order::kChestBeam
-480 game::order::kInputBackEnd
-470 game::order::kReticle
-400 game::order::kTutorialCardMenu
-392 game::order::kCameraManager
-391 game::order::kCameraEffects
-390 game::order::kPlayerController
-100 engine::order::kXrKit
0 engine::order::kDefault = game::order::kDefault
)");
}

// A type registered with a bare number instead of a name from either table is
// off the line, and no comment can place it.
TEST_F(OrderTest, EveryTypePriorityIsANamedOne) {
  for (const engine::ComponentType* t : engine::TypeRegistry::All()) {
    if (IsTestType(t->name)) continue;
    EXPECT_TRUE(OnTheLine(t->priority)) << t->name << " at " << t->priority;
  }
}

// Only the types away from the default: a new type at the default priority
// leaves this list alone.
TEST_F(OrderTest, EveryTypeAwayFromTheDefault) {
  std::vector<std::pair<int, std::string>> types;
  for (const engine::ComponentType* t : engine::TypeRegistry::All())
    if (!IsTestType(t->name) && t->priority != order::kDefault) types.emplace_back(t->priority, t->name);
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
  const std::vector<std::string> golden = {// 1. BeginFrame: time, timeline, devices latched (the subsystems).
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
