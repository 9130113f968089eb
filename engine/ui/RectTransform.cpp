/*
 * Computes an element's rectangle from anchors, pivot and sizeDelta, and writes the resulting
 * place into the Transform. Sizes are never stored: rect() works them out on demand by asking the
 * parent's rect(), up to a root screen canvas or an object whose parent has no rectangle.
 * Positions are stored, so whatever changes a layout field must end in Relayout, as the setters
 * do.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// Each axis has its own fraction, since the pivot may differ in x and y.
Vector2 LerpXY(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

void RectTransform::OnCreate() {
  // Under a parent without a rectangle the anchored position is the local
  // position seen from the layout: a world canvas placed by its transform in
  // the scene stays where it was put instead of jumping to the authored (often
  // default) anchored position.
  if (gameObject() && !IsRootScreenCanvas() && !parentRect()) {
    Vector3 lp = transform()->localPosition();
    anchoredPosition_ = {lp.x, lp.y};
    return;
  }
  ApplyLayout();
}

// The descent follows direct children and stops on a branch at the first object without a
// RectTransform.
void RectTransform::Relayout() {
  ApplyLayout();
  // Children anchored to this rectangle move with it.
  for (Transform* c : transform()->children())
    if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) rt->Relayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Relayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Relayout();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Relayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Relayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Relayout();
}

// The pivot splits the size to either side of anchoredPosition: position 10, size 100 and pivot
// 0.5 give a minimum of -40 and a maximum of 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before the fields change, because the opposite corner is derived from them and must stay
  // put. Moving a minimum of -40 to 0 with the maximum at 60 gives size 60 and, at pivot 0.5,
  // position 30.
  Vector2 max = offsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = v + Mul(sizeDelta_, pivot_);
  Relayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = min + Mul(sizeDelta_, pivot_);
  Relayout();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsRootScreenCanvas() const {
  Canvas* c = gameObject()->GetComponent<Canvas>();
  return c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace;
}

Rect RectTransform::rect() const {
  Vector2 size;
  if (IsRootScreenCanvas()) {
    size = gameObject()->GetComponent<Canvas>()->screenSize();
  } else {
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2::zero();
    // A parent 800 wide with anchors 0.25 and 0.75 spans 400; a sizeDelta of -20 leaves 380, and
    // pivot 0.5 puts the left edge at -190.
    size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Solves the size formula of rect() for sizeDelta: 300 wide in a parent of 800 with anchors 0 and
// 1 stores -500.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : Vector2::zero();
  Vector2 d = sizeDelta_;
  if (axis == RectAxis::Horizontal)
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::ApplyLayout() {
  if (!gameObject() || IsRootScreenCanvas()) return;
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect();
  // The reference point lies between the anchors at the pivot's fraction, measured from the
  // parent's pivot. For a centred parent 800 wide, anchors 0.25 and 0.75 with pivot 0 give -400 +
  // 200 = -200.
  Vector2 ref = Vector2{pr.x, pr.y} + Mul(pr.size(), LerpXY(anchorMin_, anchorMax_, pivot_));
  Vector2 xy = ref + anchoredPosition_;
  Vector3 lp = transform()->localPosition();
  // Leaves the transform untouched when the place is unchanged.
  if (lp.x != xy.x || lp.y != xy.y) transform()->SetLocalPosition({xy.x, xy.y, lp.z});
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = transform()->TransformPoint(out[i]);
}

// Binds the fields themselves, not the setters, so loading triggers no Relayout; OnCreate does the
// placing.
void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace engine::ui
