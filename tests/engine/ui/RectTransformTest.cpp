// Rectangle transforms: the rectangle and the position that anchors, pivot,
// anchored position and size give inside a parent, and the corners.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::test;

namespace {

// A world with the interface types registered, and helpers that build a parent panel and elements
// under it.
class RectTransforms : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterUiTypes();
  }
  RectTransform* Element(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
  }
  /// A 400 x 200 parent with its pivot in the middle.
  RectTransform* Panel() {
    RectTransform* p = Element("Panel", nullptr);
    // Without a parent there is nothing for anchors to span, so the size delta is the whole size.
    p->SetSizeDelta({400, 200});
    return p;
  }
};

// One layout to apply and the geometry it must give under the 400 x 200 panel.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Measured from the element's own pivot, so x is -pivot.x * width and y is -pivot.y * height. A
  // 40 x 30 element with pivot (1, 1) starts at (-40, -30).
  Rect rect;        // expected local rectangle
  // Where the pivot lands, measured from the panel's centre; the panel spans -200 to 200 across
  // and -100 to 100 up.
  Vector2 localXY;  // expected local position in the parent
};

// The size is the parent's span between the anchors plus the size delta: 400 - 20 = 380 for the
// stretched margin. The position is the anchor point plus the anchored position: the bottom-left
// case gives (-200 + 10, -100 + 5) = (-190, -95). In the top strip the anchor line is at y = 100,
// and -5 puts the pivot at 95.
TEST_F(RectTransforms, AnchorsPivotPositionAndSizePlaceTheRectangle) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
      {"offset from the centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {30, -10},
       {100, 50},
       {-50, -25, 100, 50},
       {30, -10}},
      {"bottom-left corner, pivot there too", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {20, 20}, {0, 0, 20, 20}, {-190, -95}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 30}, {-40, -30, 40, 30}, {200, 100}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
      {"stretched across the top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {-200, -40, 400, 40}, {0, 95}},
  };
  RectTransform* panel = Panel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* e = Element(c.what, panel->transform());
    e->SetAnchorMin(c.anchorMin);
    e->SetAnchorMax(c.anchorMax);
    e->SetPivot(c.pivot);
    e->SetAnchoredPosition(c.anchoredPosition);
    e->SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(e->rect(), c.rect);
    Vector3 lp = e->transform()->localPosition();
    EXPECT_NEAR(lp.x, c.localXY.x, 1e-4f);
    EXPECT_NEAR(lp.y, c.localXY.y, 1e-4f);
  }
}

TEST_F(RectTransforms, OffsetsAndSizesWithCurrentAnchorsKeepTheOtherEdge) {
  RectTransform* panel = Panel();
  RectTransform* e = Element("Bar", panel->transform());
  // The anchors span the bottom edge, so the width follows the panel while the height comes from
  // the size delta alone.
  e->SetAnchorMin({0, 0});
  e->SetAnchorMax({1, 0});
  e->SetPivot({0.5f, 0});
  e->SetSizeDelta({0, 20});
  // Offsets run from the anchors to the matching corners: the lower-left corner sits on its
  // anchor, the upper-right one 20 above.
  EXPECT_EQ(e->offsetMin(), Vector2(0, 0));
  EXPECT_EQ(e->offsetMax(), Vector2(0, 20));
  // Moves the left edge in by 10 while the right edge stays, leaving 400 - 10 = 390.
  e->SetOffsetMin({10, 0});
  EXPECT_EQ(e->offsetMax(), Vector2(0, 20));
  EXPECT_EQ(e->rect().width, 390.0f);
  // The anchors still span 400, so a width of 100 means a size delta of -300.
  e->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  EXPECT_EQ(e->rect().width, 100.0f);
  // Vertically the anchors coincide, so here the size delta is the height itself.
  e->SetSizeWithCurrentAnchors(RectAxis::Vertical, 60);
  EXPECT_EQ(e->rect().height, 60.0f);
}

TEST_F(RectTransforms, ChildrenMoveWhenTheirParentChangesSize) {
  RectTransform* panel = Panel();
  RectTransform* corner = Element("Corner", panel->transform());
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  // The top-right anchor is half the panel's width from its centre: 200 at first, then 300 once
  // the width is 600. The new value is expected straight after the resize, with no frame in
  // between.
  EXPECT_EQ(corner->transform()->localPosition().x, 200.0f);
  panel->SetSizeDelta({600, 200});
  EXPECT_EQ(corner->transform()->localPosition().x, 300.0f);
}

TEST_F(RectTransforms, WorldCornersFollowTheTransform) {
  RectTransform* panel = Panel();
  panel->transform()->SetPosition({1, 2, 3});
  // The scale turns 400 x 200 into 4 x 2 world units round (1, 2, 3), so x runs from -1 to 3 and y
  // from 1 to 3.
  panel->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  Vector3 c[4];
  // The corners come in the order bottom-left, top-left, top-right, bottom-right, and callers
  // index them by it.
  panel->GetWorldCorners(c);
  EXPECT_TRUE(Vector3::Approximately(c[0], {-1, 1, 3}, 1e-5f));
  EXPECT_TRUE(Vector3::Approximately(c[1], {-1, 3, 3}, 1e-5f));
  EXPECT_TRUE(Vector3::Approximately(c[2], {3, 3, 3}, 1e-5f));
  EXPECT_TRUE(Vector3::Approximately(c[3], {3, 1, 3}, 1e-5f));
}

TEST_F(RectTransforms, AWorldCanvasUnderAPlainParentStaysWhereItsTransformPutsIt) {
  GameObject* sign = GameObject::Create("SignPost");
  sign->transform()->SetPosition({2, 0, 0});
  // Runs once as a root and once under an object without a rectangle. The expected local numbers
  // are the same, so the parent's offset of 2 must not leak in.
  for (Transform* parent : {static_cast<Transform*>(nullptr), sign->transform()}) {
    GameObject* go = GameObject::Create("Sign", parent);
    // The position is set before the rectangle exists. Adding the rectangle must take it over as
    // the anchored position, not reset it to zero.
    go->transform()->SetLocalPosition({-6.3f, 3.0f, 30.4f});
    go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    RectTransform* rt = go->AddComponent<RectTransform>();
    EXPECT_NEAR(go->transform()->localPosition().x, -6.3f, 1e-5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 3.0f, 1e-5f);
    EXPECT_NEAR(rt->anchoredPosition().x, -6.3f, 1e-5f);
    EXPECT_NEAR(rt->anchoredPosition().y, 3.0f, 1e-5f);
    // Moving it by its anchored position afterwards still moves the object.
    rt->SetAnchoredPosition({1, 2});
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-5f);
    // The anchored position covers x and y only, so the depth must survive the move.
    EXPECT_NEAR(go->transform()->localPosition().z, 30.4f, 1e-5f);
  }
}

TEST_F(RectTransforms, AScreenSpaceRootCanvasSpansTheScreen) {
  render::Screen::SetResolution(1600, 900);
  GameObject* go = GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  canvas->scaleFactor = 2;
  auto* rt = go->AddComponent<RectTransform>();
  go->transform()->SetLocalPosition({5, 5, 0});
  // Has no effect while the canvas is a screen-space root, but the value is kept for the switch to
  // world space below.
  rt->SetSizeDelta({10, 10});
  // The screen divided by the scale factor: 1600 / 2 = 800 by 900 / 2 = 450, with the pivot in the
  // middle.
  EXPECT_EQ(rt->rect(), Rect(-400, -225, 800, 450));
  EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 5, 0)) << "a root canvas's position is left alone";
  RectTransform* full = Element("Full", go->transform());
  full->SetAnchorMin({0, 0});
  full->SetAnchorMax({1, 1});
  full->SetSizeDelta({0, 0});
  // Children lay themselves out in the scaled canvas size, not in screen pixels.
  EXPECT_EQ(full->rect().size(), Vector2(800, 450));
  // A world-space canvas takes the size of its own rectangle.
  canvas->renderMode = RenderMode::WorldSpace;
  EXPECT_EQ(rt->rect().size(), Vector2(10, 10));
  // A world-space canvas has no screen size, so it reports zero.
  EXPECT_EQ(canvas->screenSize(), Vector2(0, 0));
}

}  // namespace
