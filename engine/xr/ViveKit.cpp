// Stand-in for the Vive runtime's boolean actions: see ViveKit.h for what is
// implemented and what is left out.
#include "engine/xr/ViveKit.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/xr/XrSystem.h"

namespace engine::xr {
namespace {
// In touchpad axis units; a point at exactly this distance already belongs to a direction.
constexpr float kCentreRadius = 0.5f;

// The spellings must stay ones that ParseRegion accepts, or a saved binding would not load again.
// Whole has no spelling; Save leaves the suffix out for it.
const char* RegionName(TouchpadRegion r) {
  switch (r) {
    case TouchpadRegion::Whole:
      return "";
    case TouchpadRegion::Centre:
      return "centre";
    case TouchpadRegion::Left:
      return "left";
    case TouchpadRegion::Right:
      return "right";
    case TouchpadRegion::Up:
      return "up";
    case TouchpadRegion::Down:
      return "down";
  }
  return "";
}

// Takes both spellings of centre, though Save writes "centre". An empty region does not reach this
// function, as FromBinding handles it first.
std::optional<TouchpadRegion> ParseRegion(std::string_view s) {
  if (s == "centre" || s == "center") return TouchpadRegion::Centre;
  if (s == "left") return TouchpadRegion::Left;
  if (s == "right") return TouchpadRegion::Right;
  if (s == "up") return TouchpadRegion::Up;
  if (s == "down") return TouchpadRegion::Down;
  return std::nullopt;
}

bool Held(const ButtonState& s) { return s.held; }
bool Down(const ButtonState& s) { return s.down; }
bool Up(const ButtonState& s) { return s.up; }
}  // namespace

TouchpadRegion RegionOf(Vector2 p) {
  if (p.magnitude() < kCentreRadius) return TouchpadRegion::Centre;
  if (std::fabs(p.x) > std::fabs(p.y)) return p.x > 0 ? TouchpadRegion::Right : TouchpadRegion::Left;
  return p.y > 0 ? TouchpadRegion::Up : TouchpadRegion::Down;
}

// Splits at the first slash: "touchpad/left" gives the control "touchpad" and the region "left",
// while "trigger" leaves the region empty and keeps the action's default. The full binding serves
// as the name until a caller sets another. On failure the result is empty and error holds the
// message.
std::optional<ViveBooleanAction> ViveBooleanAction::FromBinding(std::string_view binding, std::string& error) {
  ViveBooleanAction a;
  a.name = std::string(binding);
  std::string_view control = binding, region;
  if (auto slash = binding.find('/'); slash != std::string_view::npos) {
    control = binding.substr(0, slash);
    region = binding.substr(slash + 1);
  }
  auto c = ParseControl(control);
  if (!c) {
    error = "unknown control \"" + std::string(control) + "\" in binding \"" + std::string(binding) +
            "\" (trigger, grip, touchpad, menu, system, ...)";
    return std::nullopt;
  }
  a.control = *c;
  if (!region.empty()) {
    auto r = ParseRegion(region);
    if (!r || *c != Control::Touchpad) {
      error = "binding \"" + std::string(binding) + "\": only the touchpad has regions (centre, left, right, up, down)";
      return std::nullopt;
    }
    a.region = *r;
  }
  // Set only once the control and region have been accepted; ViveKit::Any reports false for an
  // action without it.
  a.bound = true;
  return a;
}

// The action holds no input state itself; each call asks the current world's devices.
bool ViveBooleanAction::GetState(ViveInputSource s) const { return ViveKit::Current().GetState(*this, s); }
bool ViveBooleanAction::GetStateDown(ViveInputSource s) const { return ViveKit::Current().GetStateDown(*this, s); }
bool ViveBooleanAction::GetStateUp(ViveInputSource s) const { return ViveKit::Current().GetStateUp(*this, s); }

ViveKit ViveKit::Current() { return ViveKit(XrSystem::Current().devices()); }

const ControllerState* ViveKit::Controller(ViveInputSource source) const {
  switch (source) {
    case ViveInputSource::RightHand:
      return d_.controller(Hand::Right);
    case ViveInputSource::LeftHand:
      return d_.controller(Hand::Left);
    case ViveInputSource::Any: {
      const ControllerState* c = d_.dominant();
      // Any prefers the dominant hand and falls back to the other one, so the result is null only
      // if both lookups are.
      if (!c) c = d_.controller(d_.dominantHand() == Hand::Right ? Hand::Left : Hand::Right);
      return c;
    }
  }
  return nullptr;
}

bool ViveKit::IsConnected(ViveInputSource source) const {
  // Scans every controller instead of using the one Controller would pick, so a connected
  // controller in either hand is enough.
  if (source == ViveInputSource::Any) {
    for (const ControllerState& c : d_.controllers())
      if (c.connected) return true;
    return false;
  }
  const ControllerState* c = Controller(source);
  return c && c->connected;
}

// Shared body of the state queries; pick selects held, down or up. With the source Any, neither
// hand filter applies, so one matching controller in either hand is enough.
template <class F>
bool ViveKit::Any(const ViveBooleanAction& a, ViveInputSource source, F pick) const {
  if (!a.bound) return false;
  for (const ControllerState& c : d_.controllers()) {
    if (source == ViveInputSource::RightHand && c.hand != Hand::Right) continue;
    if (source == ViveInputSource::LeftHand && c.hand != Hand::Left) continue;
    if (!c.connected || !pick(c.Press(a.control))) continue;
    // The region is judged by where the finger is on that same controller at the time of the
    // query: "touchpad/left" held at (-0.8, 0.1) matches, but at (0.1, 0.1) it is Centre and does
    // not.
    if (a.region == TouchpadRegion::Whole || RegionOf(c.Axis2(Axis::Touchpad)) == a.region) return true;
  }
  return false;
}

bool ViveKit::GetState(const ViveBooleanAction& a, ViveInputSource s) const { return Any(a, s, Held); }
bool ViveKit::GetStateDown(const ViveBooleanAction& a, ViveInputSource s) const { return Any(a, s, Down); }
bool ViveKit::GetStateUp(const ViveBooleanAction& a, ViveInputSource s) const { return Any(a, s, Up); }

}  // namespace engine::xr

namespace engine {

// Accepts null, a binding string, or an object with a binding and an optional name. The target is
// assigned only on success, so a bad entry leaves it as it was.
bool FieldCodec<xr::ViveBooleanAction>::Load(const Json& j, xr::ViveBooleanAction& v, LoadContext& c) {
  if (j.is_null()) {
    v = xr::ViveBooleanAction{};
    return true;
  }
  std::string binding, name;
  if (j.is_string()) {
    binding = j.get<std::string>();
  } else if (j.is_object() && j.contains("binding") && j["binding"].is_string()) {
    binding = j["binding"].get<std::string>();
    if (j.contains("name")) {
      if (!j["name"].is_string()) return c.Fail("\"name\" of an action must be a string");
      name = j["name"].get<std::string>();
    }
  } else {
    return c.Fail("expected a binding such as \"trigger\" or \"touchpad/left\", or {\"name\": ..., \"binding\": ...}");
  }
  std::string error;
  auto a = xr::ViveBooleanAction::FromBinding(binding, error);
  if (!a) return c.Fail(error);
  // An empty or absent name keeps the one FromBinding took from the binding.
  if (!name.empty()) a->name = name;
  v = *a;
  return true;
}

// Writes null for an unbound action and otherwise the object form, even if it was loaded from a
// plain string, so that a custom name survives.
void FieldCodec<xr::ViveBooleanAction>::Save(const xr::ViveBooleanAction& v, Json& out) {
  if (!v.bound) {
    out = nullptr;
    return;
  }
  std::string binding = xr::ControlName(v.control);
  if (v.region != xr::TouchpadRegion::Whole) binding += std::string("/") + xr::RegionName(v.region);
  out = Json{{"name", v.name}, {"binding", binding}};
}

}  // namespace engine
