/*
 * Turns one sampled pointer into enter, exit, press, click and drag calls on game objects. Process
 * drives a frame: Sample reads the pointer, the raycast fills results_, and the first live hit
 * becomes the current target for the press, hover and drag steps. Those steps share no locals;
 * what outlasts a step or a frame sits in the one PointerEventData. Objects are held there as
 * handles and resolved again after callbacks, because a handler may destroy what it was called on.
 */
#include "engine/ui/PointerInputModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {
namespace {

// Climbs from a, starting with a itself, and returns the first object also on b's parent chain,
// which makes it the nearest shared one. If a is a parent of b the answer is a. Null when either
// is null or they sit in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* ta = a->transform(); ta; ta = ta->parent())
    for (Transform* tb = b->transform(); tb; tb = tb->parent())
      if (ta == tb) return ta->gameObject();
  return nullptr;
}

// Two presses within this many seconds on one object count as a double click.
constexpr float kMultiClickSeconds = 0.3f;

}  // namespace

PointerEventData& PointerInputModule::pointerData() {
  if (!data_) data_ = std::make_unique<PointerEventData>(kPointerId);
  return *data_;
}

// The first enabled component that is also a PointerSource wins, and its answer is final: a sample
// with present false does not fall back to the mouse.
PointerSample PointerInputModule::Sample() {
  for (auto& c : gameObject()->components())
    if (c->isActiveAndEnabled())
      if (auto* src = dynamic_cast<PointerSource*>(c.get())) return src->SamplePointer();
  PointerSample s;
  s.present = true;
  s.position = Input::mousePosition();
  s.pressed = Input::GetMouseButtonDown(0);
  s.released = Input::GetMouseButtonUp(0);
  return s;
}

void PointerInputModule::Process(EventSystem& system) {
  PointerEventData& e = pointerData();
  PointerSample s = Sample();
  e.button = PointerButton::Left;
  if (s.present) {
    // The first sample after a gap has nothing to be measured against, so it counts as no motion
    // instead of a jump from the old point.
    e.delta = hasLast_ ? s.position - lastSourcePosition_ : Vector2{};
    e.position = s.position;
    lastSourcePosition_ = s.position;
    hasLast_ = true;
    system.RaycastAll(e, results_);
  } else {
    // Pointing at nothing: no motion and no hits, so enter and exit settle on nothing.
    e.delta = {};
    hasLast_ = false;
    results_.clear();
  }
  e.pointerCurrentRaycast.Clear();
  // Skips hits whose object or raycaster has died since being reported, so the target is the
  // nearest one still alive.
  for (const RaycastResult& r : results_)
    if (r.isValid()) {
      e.pointerCurrentRaycast = r;
      break;
    }
  // The press goes first so that its handlers run before this frame's drag step; a release here
  // clears pointerDrag, so no OnDrag follows it in the same frame.
  ProcessPress(e, s.pressed, s.released);
  HandlePointerExitAndEnter(e, e.pointerCurrentRaycast.gameObject.get());
  ProcessDrag(e, system.pixelDragThreshold);
}

void PointerInputModule::ProcessPress(PointerEventData& e, bool pressed, bool released) {
  using namespace ExecuteEvents;
  GameObject* over = e.pointerCurrentRaycast.gameObject.get();
  // Both blocks run when the button went down and up within one frame, press first, so a quick tap
  // still yields a click.
  if (pressed) {
    e.eligibleForClick = true;
    // Zero motion keeps ProcessDrag from starting a drag on the press frame itself.
    e.delta = {};
    e.dragging = false;
    // Restored before the handlers run, so OnInitializePotentialDrag can clear it for this press
    // alone.
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    // The press must see the object entered: enter it first if it is new.
    if (e.pointerEnter.get() != over) HandlePointerExitAndEnter(e, over);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(over, e, &IPointerDownHandler::OnPointerDown);
    GameObject* click = GetEventHandler<IPointerClickHandler>(over);
    // With no down handler the click handler stands in as the pressed object, and so receives
    // OnPointerUp.
    if (!press) press = click;
    float now = Time::UnscaledTimeSinceStart();
    if (press && press == e.pointerPress.get() && now - e.clickTime < kMultiClickSeconds)
      ++e.clickCount;
    else
      e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = press;
    e.rawPointerPress = over;
    e.pointerClick = click;
    e.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (GameObject* d = e.pointerDrag.get())
      Execute<IInitializePotentialDragHandler>(d, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
  if (released) {
    // Release order is up, click, drop, end drag. The click and drag state is cleared only after
    // the calls that depend on it, so OnDrop and OnEndDrag still see dragging as true.
    if (GameObject* p = e.pointerPress.get()) Execute<IPointerUpHandler>(p, e, &IPointerUpHandler::OnPointerUp);
    // A click needs the release over the object that took the press's click.
    GameObject* clickNow = GetEventHandler<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.get());
    GameObject* clickThen = e.pointerClick.get();
    if (clickThen && clickThen == clickNow && e.eligibleForClick)
      Execute<IPointerClickHandler>(clickThen, e, &IPointerClickHandler::OnPointerClick);
    if (e.pointerDrag && e.dragging)
      ExecuteHierarchy<IDropHandler>(e.pointerCurrentRaycast.gameObject.get(), e, &IDropHandler::OnDrop);
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.pointerClick.Reset();
    // Resolved again because the drop handler may have destroyed the dragged object.
    if (GameObject* d = e.pointerDrag.get(); d && e.dragging)
      Execute<IEndDragHandler>(d, e, &IEndDragHandler::OnEndDrag);
    e.dragging = false;
    e.pointerDrag.Reset();
  }
}

// Runs last in the frame. A pointer that holds still gets no OnDrag, even in the middle of a drag.
void PointerInputModule::ProcessDrag(PointerEventData& e, int threshold) {
  using namespace ExecuteEvents;
  GameObject* drag = e.pointerDrag.get();
  if (!drag || !e.IsPointerMoving()) return;
  if (!e.dragging) {
    float t = static_cast<float>(threshold);
    // Squared lengths avoid a root. With a threshold of 10, a press at (100, 100) and a pointer at
    // (106, 108) give 36 + 64 = 100, which just starts the drag.
    bool far = (e.pressPosition - e.position).sqrMagnitude() >= t * t;
    if (!e.useDragThreshold || far) {
      Execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
      // Set after OnBeginDrag, so that handler still sees dragging as false; the first OnDrag
      // follows in this same call.
      e.dragging = true;
    }
  }
  if (!e.dragging) return;
  // A drag ends the press: the pressed object gets its release now and no click.
  if (GameObject* p = e.pointerPress.get(); p && p != drag) {
    Execute<IPointerUpHandler>(p, e, &IPointerUpHandler::OnPointerUp);
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
  }
  if (GameObject* d = e.pointerDrag.get()) Execute<IDragHandler>(d, e, &IDragHandler::OnDrag);
}

// Moves the hover from the entered object to target, touching only the levels that differ. With
// Label inside A, and A and B inside Panel, going from Label to B exits Label and A, then enters
// B; Panel hears nothing.
void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& e, GameObject* target) {
  using namespace ExecuteEvents;
  GameObject* entered = e.pointerEnter.get();
  if (!target || !entered) {
    // Leaving everything (or entering from nothing): every hovered object
    // exits, innermost first (the entered object, then up its parents).
    std::vector<Handle<GameObject>> order;
    if (entered)
      for (Transform* t = entered->transform(); t; t = t->parent()) {
        Handle<GameObject> h(t->gameObject());
        if (std::find(e.hovered.begin(), e.hovered.end(), h) != e.hovered.end()) order.push_back(h);
      }
    // Picks up hovered objects no longer on the entered object's parent chain, for instance after
    // being moved in the hierarchy or when the entered object is gone.
    for (auto& h : e.hovered)
      if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    // Emptied before the calls, so exit handlers already find nothing hovered.
    e.hovered.clear();
    for (auto& h : order)
      if (GameObject* go = h.get()) Execute<IPointerExitHandler>(go, e, &IPointerExitHandler::OnPointerExit);
    if (!target) {
      e.pointerEnter.Reset();
      return;
    }
    entered = nullptr;
  }
  // This makes a second call in one frame harmless: ProcessPress may already have entered the
  // target.
  if (entered == target) return;
  GameObject* root = CommonRoot(entered, target);
  if (entered) {
    // Exit up to (not including) the common parent: the pointer is still inside that.
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = entered->transform(); t; t = t->parent()) {
      if (root && t == root->transform()) break;
      chain.emplace_back(t->gameObject());
    }
    for (auto& h : chain) {
      if (GameObject* go = h.get()) Execute<IPointerExitHandler>(go, e, &IPointerExitHandler::OnPointerExit);
      e.hovered.erase(std::remove(e.hovered.begin(), e.hovered.end(), h), e.hovered.end());
    }
  }
  // Recorded before the enter calls, so handlers see the new object. When target is itself the
  // common parent the chain below is empty, and this line is the only change.
  e.pointerEnter = target;
  std::vector<Handle<GameObject>> chain;
  // A null root lets the walk run to the top, so coming from nothing enters target and all its
  // parents, innermost first.
  for (Transform* t = target->transform(); t && t->gameObject() != root; t = t->parent())
    chain.emplace_back(t->gameObject());
  for (auto& h : chain)
    if (GameObject* go = h.get()) {
      Execute<IPointerEnterHandler>(go, e, &IPointerEnterHandler::OnPointerEnter);
      e.hovered.push_back(h);
    }
}

}  // namespace engine::ui
