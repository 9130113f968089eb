#pragma once
// One row of a kit's query table: a family, what is fed (a script may latch
// itself to make earlier frames), the query after the final latch and its answer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/xr/DeviceModel.h"

namespace engine::xr::test {

struct KitCase {
  const char* what;
  HeadsetFamily family;
  std::function<void(DeviceModel&)> script;
  std::function<Json(const DeviceModel&)> query;
  Json expected;
};

inline Json J(Vector2 v) { return Json::array({v.x, v.y}); }

inline void RunKitCases(const std::vector<KitCase>& cases) {
  for (const KitCase& c : cases) {
    DeviceModel d(c.family);
    c.script(d);
    d.Latch();
    EXPECT_EQ(c.query(d), c.expected) << c.what << " (" << FamilyName(c.family) << ")";
  }
}

// Shorthands for scripts.
inline void Press(DeviceModel& d, Hand h, Control c) { d.SetPressed(h, c, true); }
inline void Release(DeviceModel& d, Hand h, Control c) { d.SetPressed(h, c, false); }
inline void Tap(DeviceModel& d, Hand h, Control c) {
  d.SetPressed(h, c, true);
  d.SetPressed(h, c, false);
}
inline void TouchAt(DeviceModel& d, Hand h, Vector2 p) {
  d.SetAxis(h, Axis::Touchpad, p);
  d.SetTouched(h, Control::Touchpad, true);
}

}  // namespace engine::xr::test
