/*
 * Holds the logical button table and the neutral answers that a back end inherits. A subclass
 * fills the table each frame by resetting it and then writing entries with SetButton or WriteDpad,
 * and GetButtonState answers from the result. The static gesture helpers keep no state of their
 * own, so the caller supplies the touch flag and the swipe's delta.
 */
#include "game/core/input/Controls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

engine::Static<engine::Handle<Controls>> Controls::Instance;

namespace {
// Counts on None being 0 and Menu the highest value that needs an entry; a button numbered above
// Menu reads as None until something writes it.
constexpr int kTableEntries = static_cast<int>(ZelkButton::Menu) + 1;  // None..Menu

bool IsLive(const Controls* c) { return c && !c->isDestroyed(); }
}  // namespace

// The table exists before the first frame, so a query made between creation
// and the start step (or on a back end that never starts) finds entries.
Controls::Controls() { InitializeButtons(); }

// The duplicate check comes before the registration, so a second Focus rig cannot replace the live
// back end in Instance. Back ends on other rigs pass through here without registering themselves.
void Controls::OnCreate() {
  Controls* live = Live();
  if (IsLive(live) && live != this) {
    engine::Log::Warning("Multiple Control instances active!");
    removedAsDuplicate_ = true;
    engine::Destroy(this);
    return;
  }
  if (gameObject()->name() == kViveFocusRigName) Instance = engine::Handle<Controls>(this);
}

void Controls::OnStart() { InitializeButtons(); }

void Controls::InitializeButtons() {
  buttons.clear();
  for (int i = 0; i < kTableEntries; ++i) buttons[static_cast<ZelkButton>(i)] = ButtonState::None;
}

// Overwrites the entries in place, while InitializeButtons also drops any key outside None..Menu.
void Controls::ResetButtonTable() {
  for (int i = 0; i < kTableEntries; ++i) buttons[static_cast<ZelkButton>(i)] = ButtonState::None;
}

ButtonState Controls::GetButtonState(ZelkButton button) const {
  auto it = buttons.find(button);
  return it == buttons.end() ? ButtonState::None : it->second;
}

SwipeState Controls::GetSwipe(Handedness) const { return SwipeState::None; }
bool Controls::IsTouching() const { return false; }
TouchState Controls::GetTouchState() const { return TouchState::None; }
engine::Vector2 Controls::GetTouchPosition() { return {0, 0}; }
engine::Quaternion Controls::GetControllerOrientation() const { return engine::Quaternion::identity(); }
void Controls::SetHandedness(engine::Transform*) {}
void Controls::SetPointerTransform(engine::Transform*) const {}
engine::Transform* Controls::GetPointerCurrentObject() const { return nullptr; }
float Controls::GetCurrentHeightOffset() const { return 0.0f; }
// The base answers true here, so a back end that wants no controller interface must override it,
// as DaydreamControls does.
bool Controls::ShowControllerUI() const { return true; }
bool Controls::PressedExitButton() const { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }
bool Controls::RotatedLeft() const { return false; }
bool Controls::RotatedRight() const { return false; }
bool Controls::SpeedChanged() const { return false; }
bool Controls::SpeedIncreased() const { return false; }
bool Controls::SpeedDecreased() const { return false; }

// Both limits are strict and a tie between the axes counts as vertical. With length 0.75, (0.9,
// 0.3) is Right, (0.8, 0.8) is Up and (0.75, 0) is None.
SwipeState Controls::SwipeFromDelta(engine::Vector2 d, float length) {
  if (std::fabs(d.x) > std::fabs(d.y)) {
    if (d.x > length) return SwipeState::Right;
    if (d.x < -length) return SwipeState::Left;
  } else {
    if (d.y > length) return SwipeState::Up;
    if (d.y < -length) return SwipeState::Down;
  }
  return SwipeState::None;
}

// Touch readings of no, yes, yes, no, no give None, Pressed, Held, Released, None, provided the
// caller keeps the same wasTouching between frames.
TouchState Controls::NextTouchState(bool touchingNow, bool& wasTouching) {
  if (touchingNow) {
    TouchState s = wasTouching ? TouchState::Held : TouchState::Pressed;
    wasTouching = true;
    return s;
  }
  if (!wasTouching) return TouchState::None;
  wasTouching = false;
  return TouchState::Released;
}

void Controls::WriteDpad(engine::Vector2 p, ButtonState s, const std::vector<ZelkButton>& left,
                         const std::vector<ZelkButton>& right, const std::vector<ZelkButton>& up,
                         const std::vector<ZelkButton>& down) {
  const std::vector<ZelkButton>* chosen;
  // A tie goes to the vertical axis, and a value of exactly 0 on the deciding axis goes to left or
  // down; (0, 0) therefore chooses down, so callers filter out the centre first.
  if (std::fabs(p.x) > std::fabs(p.y))
    chosen = p.x > 0 ? &right : &left;
  else
    chosen = p.y > 0 ? &up : &down;
  for (const auto* list : {&left, &right, &up, &down}) {
    if (list == chosen) {
      for (ZelkButton b : *list) SetButton(b, s);
    } else {
      ReleaseButtons(*list);
    }
  }
}

void Controls::ReleaseButtons(const std::vector<ZelkButton>& list) {
  for (ZelkButton b : list) {
    // Reads the state already written in this fill: a button that the touchpad click set to Held
    // ends as Released if it is also in a list the D-pad did not choose.
    ButtonState now = GetButtonState(b);
    bool wasDown = now == ButtonState::Held || now == ButtonState::Pressed;
    SetButton(b, wasDown ? ButtonState::Released : ButtonState::None);
  }
}

void Controls::Reflect(engine::TypeBuilder<Controls>& t) {
  t.Field("controllerTransform", &Controls::controllerTransform)
      .Field("m_animRig", &Controls::m_animRig)
      .Field("controlsImage", &Controls::controlsImage);
}

}  // namespace game
