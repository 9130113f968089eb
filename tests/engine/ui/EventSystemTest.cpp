// The interface event system: raycasters asked in the order they were
// enabled with one reused event, the result ordering, the canvas raycaster's
// filters, and the enter, exit, press, click and drag calls of the input module.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/EventTestSupport.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::test;

namespace {

/// Records who was asked, with which event object; may rewrite the event.
class ProbeRaycaster : public BaseRaycaster {
 public:
  // Log shared with the fixture, which owns the vector; left null, the probe records nothing. The
  // event's address is kept so tests can tell which object was passed, not what it held.
  std::vector<std::pair<std::string, const PointerEventData*>>* asked = nullptr;
  render::Camera* cam = nullptr;
  // Both priorities start at the lowest int, the value the comparison table calls kMin, so probes
  // that set neither tie on them.
  int sortPriority = std::numeric_limits<int>::min();
  int renderPriority = std::numeric_limits<int>::min();
  bool rewrite = false;
  void Raycast(PointerEventData& e, std::vector<RaycastResult>&) override {
    if (asked) asked->push_back({gameObject()->name(), &e});
    // Writes through the reference, so the change lands in the caller's own event object and is
    // still there after the raycast.
    if (rewrite) e.position = {1, 1};
  }
  render::Camera* eventCamera() const override { return cam; }
  int sortOrderPriority() const override { return sortPriority; }
  int renderOrderPriority() const override { return renderPriority; }
};

// Target for a button binding: scene files reach it by the name "TestCounter" once a test has
// registered it, and count shows how often Bump ran.
class Counter : public Component {
 public:
  int count = 0;
  void Bump() { ++count; }
};

// Each test builds its own event system and probes. Probes log into the one asked list, so its
// order is the order of calls across all of them.
class EventSystemTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Scene files name components by type string, such as "Button" and "RectTransform", so the
    // types are registered before a test body can load one.
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
  }
  // An event system fed by a scripted pointer.
  ScriptedPointer* MakeSystem() {
    // System, module and pointer source sit on one object, so deactivating that object stops all
    // three. The fixture's module member points at the latest one made here.
    auto* go = GameObject::Create("EventSystem");
    go->AddComponent<EventSystem>();
    module = go->AddComponent<PointerInputModule>();
    return go->AddComponent<ScriptedPointer>();
  }
  ProbeRaycaster* Probe(const std::string& name) {
    // The component is enabled as it is added, so the order of Probe calls is the starting order
    // in which raycasters are asked.
    auto* r = GameObject::Create(name)->AddComponent<ProbeRaycaster>();
    r->asked = &asked;
    return r;
  }
  PointerInputModule* module = nullptr;
  std::vector<std::pair<std::string, const PointerEventData*>> asked;
};

TEST_F(EventSystemTest, RaycastersAreAskedInTheOrderTheyWereEnabledWithOneEventObject) {
  MakeSystem();
  ProbeRaycaster* a = Probe("A");
  Probe("B");
  ProbeRaycaster* c = Probe("C");
  // Enabled order goes from A, B, C to B, C, A; switching off C's object then leaves B, A. Two
  // frames of two probes give the four entries checked below.
  a->SetEnabled(false);
  a->SetEnabled(true);  // re-enabled: it joins at the end
  c->gameObject()->SetActive(false);
  Frames(2);
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].first, "B");
  EXPECT_EQ(asked[1].first, "A");
  EXPECT_EQ(asked[2].first, "B");
  EXPECT_EQ(asked[3].first, "A");
  // Compares addresses: both probes in both frames must have received the module's one event, not
  // a copy.
  for (auto& [name, ev] : asked) EXPECT_EQ(ev, &module->pointerData()) << name;
}

TEST_F(EventSystemTest, MotionIsMeasuredFromThePointerNotFromARewrittenEvent) {
  ScriptedPointer* p = MakeSystem();
  // During each raycast this probe overwrites the event position with (1, 1).
  Probe("Rewriter")->rewrite = true;
  p->next.position = {100, 100};
  Frames(1);
  EXPECT_EQ(module->pointerData().position, Vector2(1, 1));  // the rewrite stays for the frame
  p->next.position = {110, 100};
  Frames(1);
  // 110 - 100 = 10, measured from the last sampled position. Measuring from the rewritten (1, 1)
  // would give (109, 99).
  EXPECT_EQ(module->pointerData().delta, Vector2(10, 0));
}

// One row of the comparison table: the settings of two raycasters, the fields of one result from
// each, and the order wanted.
struct OrderCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only characters
  // that gtest accepts in names.
  const char* name;
  // a's and b's module settings: camera depth (NaN: no camera), sort, render priority
  float camA, camB;
  int sortA, sortB, renderA, renderB;
  // When true, both results come from a's raycaster, and camB, sortB and renderB are not used.
  bool sameModule;
  int layerA, layerB, orderA, orderB, depthA, depthB;
  float distA, distB;
  int indexA, indexB;
  // Negative means a is sorted before b, positive the reverse, 0 a full tie.
  int expect;  // sign of Compare(a, b)
};

class ResultOrder : public EventSystemTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ResultOrder, ComparesAsTheEventSystemSorts) {
  const OrderCase& k = GetParam();
  // NaN stands for "no camera" and needs isnan, because NaN compares unequal even to itself.
  auto camera = [](float depth) -> render::Camera* { return std::isnan(depth) ? nullptr : MakeEye("cam", depth); };
  ProbeRaycaster* ma = Probe("ma");
  ma->cam = camera(k.camA);
  ma->sortPriority = k.sortA;
  ma->renderPriority = k.renderA;
  ProbeRaycaster* mb = ma;
  if (!k.sameModule) {
    mb = Probe("mb");
    mb->cam = camera(k.camB);
    mb->sortPriority = k.sortB;
    mb->renderPriority = k.renderB;
  }
  auto* go = GameObject::Create("hit");
  RaycastResult a, b;
  // Both results hit the same object, so only their fields and raycasters can separate them.
  a.gameObject = b.gameObject = go;
  a.module = ma;
  b.module = mb;
  a.sortingLayer = k.layerA, b.sortingLayer = k.layerB;
  a.sortingOrder = k.orderA, b.sortingOrder = k.orderB;
  a.depth = k.depthA, b.depth = k.depthB;
  a.distance = k.distA, b.distance = k.distB;
  a.index = k.indexA, b.index = k.indexB;
  int got = EventSystem::Compare(a, b);
  // Reduces the result to -1, 0 or 1, so the table depends on the sign that Compare returns and
  // not on its size.
  EXPECT_EQ((got > 0) - (got < 0), k.expect);
  // Swapping the arguments must flip the sign, which a sort needs for a consistent order; a tie
  // stays 0.
  got = EventSystem::Compare(b, a);
  EXPECT_EQ((got > 0) - (got < 0), -k.expect);
}

constexpr float kNoCam = std::numeric_limits<float>::quiet_NaN();
constexpr int kMin = std::numeric_limits<int>::min();
// Rows set lower-ranked keys against the expected winner where they can. In DeeperCameraFirst b is
// better on priorities, layer, order, depth and distance, yet a wins by camera depth 1 over 0. The
// two Depth rows differ only in sameModule: with one raycaster depth 4 beats 1, with two the depth
// is skipped and distance 1 beats 5, so the sign turns to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultOrder,
    ::testing::Values(
        // name, camA, camB, sortA, sortB, renderA, renderB, same, layer, order, depth, dist, index, expect
        OrderCase{"DeeperCameraFirst", 1, 0, kMin, 5, kMin, 5, false, 0, 9, 0, 9, 0, 9, 5, 1, 0, 1, -1},
        OrderCase{"SortPriorityWhenCamerasTie", 0, 0, 5, 2, kMin, 9, false, 0, 0, 0, 0, 0, 0, 5, 1, 0, 1, -1},
        OrderCase{"SortPriorityWithoutCameras", kNoCam, 0, 5, 2, kMin, kMin, false, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, -1},
        OrderCase{"RenderPriorityNext", 0, 0, 3, 3, 7, 2, false, 0, 9, 0, 0, 0, 0, 5, 1, 0, 1, -1},
        OrderCase{"SortingLayerHigherFirst", 0, 0, 0, 0, 0, 0, true, 2, 1, 0, 5, 0, 5, 5, 1, 0, 1, -1},
        OrderCase{"SortingOrderHigherFirst", 0, 0, 0, 0, 0, 0, true, 0, 0, 3, 1, 0, 5, 5, 1, 0, 1, -1},
        OrderCase{"DepthHigherFirstInOneRaycaster", 0, 0, 0, 0, 0, 0, true, 0, 0, 0, 0, 4, 1, 5, 1, 0, 1, -1},
        OrderCase{"DepthIgnoredAcrossRaycasters", 0, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, 4, 1, 5, 1, 0, 1, 1},
        OrderCase{"NearerFirst", 0, 0, 0, 0, 0, 0, true, 0, 0, 0, 0, 1, 1, 1, 5, 1, 0, -1},
        OrderCase{"ReportOrderLast", 0, 0, 0, 0, 0, 0, true, 0, 0, 0, 0, 1, 1, 2, 2, 0, 1, -1},
        OrderCase{"Equal", 0, 0, 0, 0, 0, 0, true, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 0}),
    [](const auto& c) { return std::string(c.param.name); });

// Calls a canvas raycaster directly, without an event system, so the order seen is the raycaster's
// own and not that of EventSystem::Compare.
class CanvasRaycast : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    eye = MakeEye();
    // One canvas unit is one world unit here: the canvas spans -4 to 4 on x and y, Back -2 to 2
    // and Front -1 to 1. Front is created after Back under the same parent, and the tests expect
    // it on top.
    canvas = MakeWorldCanvas("Panel", {0, 0, 10}, {8, 8}, eye);
    back = MakeImage("Back", canvas->transform(), {0, 0}, {4, 4});
    front = MakeImage("Front", canvas->transform(), {0, 0}, {2, 2});
    raycaster = canvas->GetComponent<GraphicRaycaster>();
    event = std::make_unique<PointerEventData>();
  }
  // Names of what the canvas reports at a world point on (or through) the canvas plane.
  std::vector<std::string> At(Vector3 world) {
    // Projects with the camera the canvas itself uses, so the ray cast back from that screen point
    // passes through the given world point.
    event->position = ScreenOf(eye, world);
    std::vector<RaycastResult> results;
    raycaster->Raycast(*event, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  using Names = std::vector<std::string>;
  render::Camera* eye = nullptr;
  Canvas* canvas = nullptr;
  Image* back = nullptr;
  Image* front = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  std::unique_ptr<PointerEventData> event;
};

TEST_F(CanvasRaycast, TopmostGraphicComesFirstAndOnlyGraphicsUnderThePointerAnswer) {
  // x = 0 lies in both images; 1.5 is past Front's edge at 1 but within Back's at 2; 3.5 is on the
  // canvas but on neither image, and a bare canvas reports nothing.
  EXPECT_EQ(At({0, 0, 10}), (Names{"Front", "Back"}));
  EXPECT_EQ(At({1.5f, 0, 10}), (Names{"Back"}));
  EXPECT_EQ(At({3.5f, 0, 10}), (Names{}));
}

TEST_F(CanvasRaycast, TargetFlagsCanvasGroupsAndInactiveObjectsHideGraphics) {
  front->raycastTarget = false;
  EXPECT_EQ(At({0, 0, 10}), (Names{"Back"}));
  // Each filter is undone before the next is tried, so a missing name has a single cause.
  front->raycastTarget = true;
  auto* group = front->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(At({0, 0, 10}), (Names{"Back"}));
  group->blocksRaycasts = true;
  back->gameObject()->SetActive(false);
  EXPECT_EQ(At({0, 0, 10}), (Names{"Front"}));
}

TEST_F(CanvasRaycast, ReversedGraphicsAreIgnoredOnlyWhenAsked) {
  // Half a turn about y shows the canvas from behind. Both images are centred on that axis, so
  // they stay under the tested point and only their facing changes.
  canvas->transform()->SetRotation(Quaternion::Euler({0, 180, 0}));
  EXPECT_EQ(At({0, 0, 10}), (Names{}));
  raycaster->ignoreReversedGraphics = false;
  EXPECT_EQ(At({0, 0, 10}), (Names{"Front", "Back"}));
}

TEST_F(CanvasRaycast, BlockingObjectsInFrontHideTheCanvasOnTheirLayersOnly) {
  auto* wall = GameObject::Create("Wall");
  // Between the eye at z = 0 and the canvas at z = 10, straight on the tested ray.
  wall->transform()->SetPosition({0, 0, 5});
  wall->AddComponent<BoxCollider>();
  wall->SetLayer(8);
  EXPECT_EQ(At({0, 0, 10}).size(), 2u);  // None: physics objects do not block
  raycaster->blockingObjects = BlockingObjects::ThreeD;
  EXPECT_EQ(At({0, 0, 10}), (Names{}));
  // Clears bit 8, the wall's layer, and leaves the other layers blocking.
  raycaster->blockingMask = ~(1 << 8);
  EXPECT_EQ(At({0, 0, 10}).size(), 2u);
  // All bits set again, so the wall's layer counts and only its distance can explain the next
  // result.
  raycaster->blockingMask = -1;
  wall->transform()->SetPosition({0, 0, 15});  // behind the canvas
  EXPECT_EQ(At({0, 0, 10}).size(), 2u);
}

// Adds an event system and two images side by side. The recorders on A, B and their parent canvas
// share one list, so the order of calls between objects can be checked too.
class PointerCalls : public CanvasRaycast {
 protected:
  void SetUp() override {
    CanvasRaycast::SetUp();
    // Back spans x from -2 to 2 and would overlap A, at -3 to -1, and B, at 1 to 3.
    back->gameObject()->SetActive(false);
    front->gameObject()->SetActive(false);
    pointer = MakeSystem();
    a = MakeImage("A", canvas->transform(), {-2, 0}, {2, 2});
    b = MakeImage("B", canvas->transform(), {2, 0}, {2, 2});
    for (GameObject* go : {a->gameObject(), b->gameObject(), canvas->gameObject()})
      go->AddComponent<CallRecorder>()->out = &calls;
  }
  // Points at a world point and steps one frame; returns the calls of that frame.
  Names Step(Vector3 world, bool press = false, bool release = false) {
    // Emptied first, so the list returned holds this frame alone; it is returned by value, so
    // later frames do not change it.
    calls.clear();
    pointer->next.position = ScreenOf(eye, world);
    pointer->next.pressed = press;
    pointer->next.released = release;
    Frames(1);
    return calls;
  }
  ScriptedPointer* pointer = nullptr;
  Image* a = nullptr;
  Image* b = nullptr;
  Names calls;
  // Centres of A and B, and a point on the canvas above both: the images reach y = 1 and the
  // canvas y = 4.
  const Vector3 kA{-2, 0, 10}, kB{2, 0, 10}, kOff{0, 3.5f, 10};
};

TEST_F(PointerCalls, EnterAndExitFollowThePointerAndKeepTheCommonParentHovered) {
  // Enter runs from the hit image up to its parent. Going from A to B leaves Panel hovered, so it
  // gets no call; at kOff no graphic is hit, so Panel is left as well.
  EXPECT_EQ(Step(kA), (Names{"enter:A", "enter:Panel"}));
  EXPECT_EQ(Step(kA), (Names{}));
  EXPECT_EQ(Step(kB), (Names{"exit:A", "enter:B"}));
  EXPECT_EQ(Step(kOff), (Names{"exit:B", "exit:Panel"}));
  Step(kA);
  // The position still lies over A, so the exits come from the pointer being gone and not from a
  // move.
  pointer->next.present = false;
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (Names{"exit:A", "exit:Panel"}));
}

TEST_F(PointerCalls, APressAndReleaseOverOneObjectClicksItOnce) {
  // Takes the enter calls first, so the next frames list only press and release calls.
  Step(kA);
  EXPECT_EQ(Step(kA, true), (Names{"down:A"}));
  EXPECT_EQ(Step(kA, false, true), (Names{"up:A", "click:A"}));
  EXPECT_EQ(Step(kA), (Names{}));
  // Pressed and released in the same frame still clicks.
  EXPECT_EQ(Step(kA, true, true), (Names{"down:A", "up:A", "click:A"}));
}

TEST_F(PointerCalls, AReleaseOverAnotherObjectReleasesThePressedOneWithoutAClick) {
  Step(kA, true);
  Names got = Step(kB, false, true);
  // Counts names instead of comparing the whole list, because the hover also moves from A to B in
  // this frame.
  EXPECT_EQ(std::count(got.begin(), got.end(), "up:A"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "click:A"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "click:B"), 0);
}

TEST_F(PointerCalls, ADragStartsPastTheThresholdAndEndsAtTheRelease) {
  Step(kA, true);
  // The drag is scripted in screen pixels from the press point, so this test sets positions itself
  // instead of using Step with world points.
  Vector2 start = ScreenOf(eye, kA);
  calls.clear();
  pointer->next.position = start + Vector2{3, 0};
  Frames(1);
  EXPECT_EQ(calls, (Names{}));  // 3 pixels: still a press
  // 20 pixels from the press point; the threshold lies somewhere from 3 up to 20. Both the begin
  // and the first drag call come in this frame.
  pointer->next.position = start + Vector2{20, 0};
  Frames(1);
  EXPECT_EQ(calls, (Names{"begindrag:A", "drag:A"}));
  calls.clear();
  // The pointer stays where it is, so the release alone ends the drag, and the end call must come
  // last.
  pointer->next.released = true;
  Frames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "up:A"), 1);
  EXPECT_EQ(calls.back(), "enddrag:A");
}

TEST_F(PointerCalls, AButtonCallsItsBindingOnceWhenInteractable) {
  auto* button = a->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // A press frame and a release frame over A make one click.
  Step(kA, true);
  Step(kA, false, true);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Step(kA, true);
  Step(kA, false, true);
  EXPECT_EQ(clicks, 1);
  // The button's own flag is on again, so only the group on its parent canvas can hold back the
  // last click.
  button->interactable = true;
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Step(kA, true);
  Step(kA, false, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonsSceneBindingCallsTheRegisteredMethod) {
  // Registered before the load, because the loader resolves the binding's component and method
  // names while reading the file.
  TypeRegistry::Register<Counter>("TestCounter").Method("Bump", &Counter::Bump);
  Scene* s = SceneManager::LoadSceneFile(WriteTempFile("button.json", R"({"objects": [
    {"id": 1, "name": "App", "components": [{"type": "TestCounter"}]},
    {"id": 2, "name": "Quit", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"object": 1, "component": "TestCounter", "method": "Bump"}]}}]}]})"),
                                         LoadSceneMode::Additive);
  ASSERT_NE(s, nullptr);
  // Calls Press directly, so no pointer, raycast or event system takes part: object id, component
  // name and method name alone lead to Bump.
  GameObject::Find("Quit")->GetComponent<Button>()->Press();
  EXPECT_EQ(GameObject::Find("App")->GetComponent<Counter>()->count, 1);
}

TEST_F(EventSystemTest, ABindingToAnUnregisteredMethodIsALoadErrorNamingIt) {
  // The component type is known and has Bump, so the method name "Nope" is the one thing that
  // cannot be resolved.
  TypeRegistry::Register<Counter>("TestCounter").Method("Bump", &Counter::Bump);
  Scene* s = SceneManager::LoadSceneFile(WriteTempFile("button_bad.json", R"({"objects": [
    {"id": 1, "name": "App", "components": [{"type": "TestCounter"}]},
    {"id": 2, "name": "Quit", "components": [
      {"type": "Button", "fields": {"onClick": [{"object": 1, "component": "TestCounter", "method": "Nope"}]}}]}]})"),
                                         LoadSceneMode::Additive);
  EXPECT_EQ(s, nullptr);
  EXPECT_TRUE(log->Contains("Nope"));
  // The failed load leaves no object behind, not even the one that carried the button.
  EXPECT_EQ(GameObject::Find("Quit"), nullptr);
}

TEST_F(EventSystemTest, OnlyTheFirstEnabledSystemRunsAndAnotherTakesOverWhenItGoes) {
  ScriptedPointer* first = MakeSystem();
  // The second system is built by hand below, not with MakeSystem; both modules are kept so each
  // one's event can be told apart.
  PointerInputModule* firstModule = module;
  auto* second = GameObject::Create("Second");
  second->AddComponent<EventSystem>();
  PointerInputModule* secondModule = second->AddComponent<PointerInputModule>();
  second->AddComponent<ScriptedPointer>();
  Probe("R");
  Frames(1);
  // One probe and one running system make one call; two running systems would make two.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].second, &firstModule->pointerData());
  // Deactivating the object disables the first EventSystem on it, and the second must raycast in
  // the very next frame.
  first->gameObject()->SetActive(false);
  asked.clear();
  Frames(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].second, &secondModule->pointerData());
}

}  // namespace
