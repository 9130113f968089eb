#pragma once
// The layout of an interface element, beside the object's Transform: where
// its rectangle sits relative to its parent element's rectangle. Anchors are
// fractions of the parent rectangle; the pivot is a fraction of this one;
// anchoredPosition places the pivot relative to the anchors' reference point;
// sizeDelta is the size beyond the anchors' span (the size itself when both
// anchors coincide).
//
// The object's local position x and y follow these values: creation and each
// setter write them (a setter also re-places the elements below), z is kept. A root canvas's own rectangle is the
// screen (screen-space canvases) and its position is left alone.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<RectTransform>& t);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  /// The rectangle in local space, relative to the pivot.
  Rect rect() const;
  /// Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  /// Makes the rectangle size long along axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  /// Corners bottom-left, top-left, top-right, bottom-right, in local space.
  void GetLocalCorners(Vector3 out[4]) const;
  /// The same in world space.
  void GetWorldCorners(Vector3 out[4]) const;

  /// The parent element's rect transform, or null.
  RectTransform* parentRect() const;
  /// Writes the local position x and y from the layout.
  void ApplyLayout();
  /// ApplyLayout here and in every element below (what the setters call).
  void Relayout();

 public:
  /// Places the object from the loaded layout.
  void OnCreate() override;

 private:
  bool IsRootScreenCanvas() const;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
