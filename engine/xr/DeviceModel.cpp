/*
 * Keeps two copies of the simulated devices: setters write the feed copy, and Latch() carries it
 * over to the copy that controller(), headset() and Snapshot() read. Configure() rebuilds both
 * from a table of family defaults and is the one place where controller slots are created. The two
 * controller lists run in parallel, with the same index meaning the same device. Setters find
 * their slot by hand and check the model's controls or axes first, so an input the model lacks is
 * never stored.
 */
#include "engine/xr/DeviceModel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine::xr {
namespace {
// Returned by reference for an out-of-range control, so it has to outlive the call.
const ButtonState kNothing{};

struct FamilyDefaults {
  const char* product;
  float refreshHz;
  bool headTracksPosition;  // 6DoF headset: the head stands at eye height above the floor origin
  ControllerModel model;
  int controllers;  // 1: one in the dominant hand; 2: one per hand
};

// A new family needs its own case here; a value without one gets the same defaults as Oculus Go.
FamilyDefaults DefaultsOf(HeadsetFamily f) {
  switch (f) {
    case HeadsetFamily::Oculus_Go:
      return {"Oculus Go", 72.0f, false, ControllerModel::Remote, 1};
    case HeadsetFamily::Oculus_Rift:
      return {"Oculus Rift", 90.0f, true, ControllerModel::TouchController, 2};
    case HeadsetFamily::Oculus_Quest:
      return {"Oculus Quest", 72.0f, true, ControllerModel::TouchController, 2};
    case HeadsetFamily::Vive:
      return {"Vive", 90.0f, true, ControllerModel::Wand, 2};
    case HeadsetFamily::Daydream:
      return {"Daydream View", 60.0f, false, ControllerModel::DaydreamController, 1};
    case HeadsetFamily::ViveFocus:
      return {"Vive Focus", 75.0f, true, ControllerModel::FocusController, 1};
  }
  return {"Oculus Go", 72.0f, false, ControllerModel::Remote, 1};
}

// Where a controller rests by default: in front of the body, on its side.
Pose RestingPose(Hand h, bool floorOrigin) {
  // Both heights put the hands 0.5 below the head: 1.6 - 0.5 = 1.1 with a floor origin, and 0 -
  // 0.5 = -0.5 when the head is the origin.
  float side = h == Hand::Right ? 0.2f : -0.2f;
  return Pose{{side, floorOrigin ? 1.1f : -0.5f, 0.3f}, Quaternion::identity()};
}

bool IsTwoD(Axis a) { return a == Axis::Touchpad || a == Axis::Thumbstick; }
}  // namespace

const ButtonState& ControllerState::Press(Control c) const {
  return c < Control::Count ? press[static_cast<size_t>(c)] : kNothing;
}
const ButtonState& ControllerState::Touch(Control c) const {
  return c < Control::Count ? touch[static_cast<size_t>(c)] : kNothing;
}
Vector2 ControllerState::Axis2(Axis a) const { return a < Axis::Count ? axes[static_cast<size_t>(a)] : Vector2{}; }

DeviceModel::DeviceModel(HeadsetFamily family) : family_(family) { Configure(family); }

// Also resets the dominant hand to the right, but leaves the latch count running. The controller
// lists are rebuilt, so pointers obtained earlier from controller(), fedControllerPose() or
// fedModel() must not be used afterwards.
void DeviceModel::Configure(HeadsetFamily family) {
  family_ = family;
  FamilyDefaults d = DefaultsOf(family);
  feedHead_ = HeadsetState{d.product, d.refreshHz,
                           Pose{{0.0f, d.headTracksPosition ? 1.6f : 0.0f, 0.0f}, Quaternion::identity()}};
  feedDominant_ = Hand::Right;
  feeds_.clear();
  for (int i = 0; i < d.controllers; ++i) {
    Feed f;
    f.model = d.model;
    // The first controller goes to the right hand to match the dominant hand set above; a second
    // one goes to the left.
    f.hand = i == 0 ? Hand::Right : Hand::Left;
    f.pose = RestingPose(f.hand, d.headTracksPosition);
    feeds_.push_back(f);
  }
  head_ = feedHead_;
  dominant_ = feedDominant_;
  latched_.assign(feeds_.size(), ControllerState{});
  // Latches the new slots right away, so readers see connected controllers at their resting poses
  // before the first frame.
  for (size_t i = 0; i < feeds_.size(); ++i) LatchController(feeds_[i], latched_[i]);
}

// Hands are unique among the slots: Configure() gives out right, then left, and SetDominantHand()
// moves a controller only when it is the sole one. The first match is therefore the only one.
DeviceModel::Feed* DeviceModel::FeedSlot(Hand h) {
  for (auto& f : feeds_)
    if (f.hand == h) return &f;
  return nullptr;
}
const DeviceModel::Feed* DeviceModel::FeedSlot(Hand h) const {
  for (auto& f : feeds_)
    if (f.hand == h) return &f;
  return nullptr;
}

void DeviceModel::SetDominantHand(Hand h) {
  feedDominant_ = h;
  // With two controllers each stays in its hand and only the dominant role changes; moving one
  // would leave two slots for the same hand.
  if (feeds_.size() == 1) feeds_[0].hand = h;
}

bool DeviceModel::SetPressed(Hand h, Control c, bool pressed) {
  Feed* f = FeedSlot(h);
  if (!f || !HasControl(f->model, c)) return false;
  f->press[static_cast<size_t>(c)].Set(pressed);
  return true;
}

bool DeviceModel::SetTouched(Hand h, Control c, bool touched) {
  Feed* f = FeedSlot(h);
  if (!f || !HasControl(f->model, c)) return false;
  f->touch[static_cast<size_t>(c)].Set(touched);
  return true;
}

bool DeviceModel::SetAxis(Hand h, Axis a, Vector2 value) {
  Feed* f = FeedSlot(h);
  if (!f || !HasAxis(f->model, a)) return false;
  if (IsTwoD(a)) {
    // Each component is clamped by itself, so a corner such as (1, 1) is kept and (1.4, 0.3)
    // becomes (1, 0.3).
    value = {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
  } else {
    // A 1D axis drops y: (1.4, 0.3) is stored as (1, 0).
    value = {std::clamp(value.x, 0.0f, 1.0f), 0.0f};
  }
  f->axes[static_cast<size_t>(a)] = value;
  return true;
}

bool DeviceModel::SetControllerPose(Hand h, const Pose& p) {
  Feed* f = FeedSlot(h);
  if (!f) return false;
  f->pose = p;
  return true;
}

bool DeviceModel::SetConnected(Hand h, bool connected) {
  Feed* f = FeedSlot(h);
  if (!f) return false;
  if (!connected) {
    for (auto& b : f->press) b.Clear();
    for (auto& b : f->touch) b.Clear();
    f->axes = {};
  }
  f->connected = connected;
  return true;
}

const Pose* DeviceModel::fedControllerPose(Hand h) const {
  const Feed* f = FeedSlot(h);
  return f ? &f->pose : nullptr;
}

const ControllerModel* DeviceModel::fedModel(Hand h) const {
  const Feed* f = FeedSlot(h);
  return f ? &f->model : nullptr;
}

// Changes the feed slot as well as the read state, since latching moves the button latches on to
// the next frame. Run it once per slot and frame, or the went-down and went-up marks would not
// last the whole frame.
void DeviceModel::LatchController(Feed& f, ControllerState& s) {
  s.model = f.model;
  s.hand = f.hand;
  s.connected = f.connected;
  s.pose = f.pose;
  for (size_t i = 0; i < static_cast<size_t>(kControlCount); ++i) {
    // The setters accept presses for a disconnected controller too, so these are cleared before
    // latching and never reach the readers.
    if (!f.connected) {
      f.press[i].Clear();
      f.touch[i].Clear();
    }
    f.press[i].Latch();
    f.touch[i].Latch();
    s.press[i] = f.press[i].state();
    s.touch[i] = f.touch[i].state();
  }
  s.axes = f.connected ? f.axes : std::array<Vector2, kAxisCount>{};
  // A touchpad reports a position only while a finger is on it, and keeps the
  // last one for the frame in which the finger lifts (readers of that frame
  // still learn where the touch ended).
  const ButtonState& pad = s.touch[static_cast<size_t>(Control::Touchpad)];
  // Only the read copy is blanked. The feed keeps its position, so a later touch without a new
  // SetAxis() reports the old point again.
  if (!pad.held && !pad.up) s.axes[static_cast<size_t>(Axis::Touchpad)] = {};
}

void DeviceModel::Latch() {
  head_ = feedHead_;
  dominant_ = feedDominant_;
  latched_.resize(feeds_.size());
  for (size_t i = 0; i < feeds_.size(); ++i) LatchController(feeds_[i], latched_[i]);
  ++latches_;
}

// The pointer leads into the latched list, whose contents the next Latch() overwrites. A
// disconnected controller is still returned, so check its connected field.
const ControllerState* DeviceModel::controller(Hand h) const {
  for (auto& c : latched_)
    if (c.hand == h) return &c;
  return nullptr;
}

namespace {
Json PoseJson(const Pose& p) {
  // The rotation is written in x, y, z, w order, with w last.
  return Json{{"position", {p.position.x, p.position.y, p.position.z}},
              {"rotation", {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}}};
}
}  // namespace

Json DeviceModel::Snapshot() const {
  Json controllers = Json::array();
  for (auto& c : latched_) {
    Json press = Json::object(), touch = Json::object(), axes = Json::object();
    for (int i = 0; i < kControlCount; ++i) {
      // An empty code means there is nothing to report for this control, so its name is left out;
      // axes at zero are left out in the same way.
      if (const char* code = c.press[static_cast<size_t>(i)].Code(); *code) press[ControlName(Control(i))] = code;
      if (const char* code = c.touch[static_cast<size_t>(i)].Code(); *code) touch[ControlName(Control(i))] = code;
    }
    for (int i = 0; i < kAxisCount; ++i) {
      Vector2 v = c.axes[static_cast<size_t>(i)];
      if (v.x != 0.0f || v.y != 0.0f) axes[AxisName(Axis(i))] = {v.x, v.y};
    }
    // The JSON library makes an object of this list only while every entry is a pair that starts
    // with a string; any other entry would turn it into an array.
    controllers.push_back(Json{{"hand", HandName(c.hand)},
                               {"model", ModelName(c.model)},
                               {"connected", c.connected},
                               {"pose", PoseJson(c.pose)},
                               {"press", press},
                               {"touch", touch},
                               {"axes", axes}});
  }
  return Json{
      {"family", FamilyName(family_)},
      {"headset", {{"product", head_.productName}, {"refreshRate", head_.refreshRate}, {"pose", PoseJson(head_.pose)}}},
      {"dominant", HandName(dominant_)},
      {"controllers", controllers}};
}

}  // namespace engine::xr
