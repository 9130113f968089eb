/*
 * Turns each line renderer's points into one quad per segment, facing the eye, and flushes the
 * batch once at the end. Points are brought to world space before anything is measured, since eye
 * is a world position and widths apply there.
 */
#include "engine/gl/GlLines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlQuadBatch.h"
#include "engine/render/LineRenderer.h"

namespace engine::gl {

void DrawLines(const std::vector<render::LineRenderer*>& lines, int cullingMask, Vector3 eye, GlQuadBatch& batch,
               unsigned white) {
  for (render::LineRenderer* lr : lines) {
    int layer = lr->gameObject()->layer();
    // Layers outside 0..31 have no mask bit and are drawn regardless.
    if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
    // Works on a copy, so transforming and closing the loop leave the renderer's own points alone.
    std::vector<Vector3> pts = lr->positions();
    if (!lr->useWorldSpace) {
      Matrix4x4 m = lr->transform()->localToWorldMatrix();
      for (Vector3& p : pts) p = m.MultiplyPoint3x4(p);
    }
    // Two points are not closed, as that would only retrace the segment.
    if (lr->loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) continue;
    Color tint = Color::white();
    if (auto m = lr->sharedMaterial(); m && m->HasProperty("_Color")) tint = m->GetColor("_Color");
    // Length along the line sets where width and colour are between start and end.
    std::vector<float> along(pts.size(), 0.0f);
    // Points at 0, 3 and 4 along a line give fractions 0, 0.75 and 1, so spacing of points does
    // not distort the gradient.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).magnitude();
    float total = along.back() > 0 ? along.back() : 1.0f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Vector3 a = pts[i], b = pts[i + 1];
      Vector3 dir = b - a;
      // Too short to give a direction for the cross product.
      if (dir.magnitude() < 1e-6f) continue;
      // Perpendicular to both the segment and the view towards its middle, which turns the
      // ribbon's flat side to the eye.
      Vector3 side = Vector3::Cross(dir, eye - (a + b) * 0.5f).normalized();
      float ta = along[i] / total, tb = along[i + 1] / total;
      // Halved because the ribbon extends to both sides: widths 0.2 to 0.4 at 0.75 give 0.35, so
      // 0.175 each way.
      float wa = (lr->startWidth + (lr->endWidth - lr->startWidth) * ta) * 0.5f;
      float wb = (lr->startWidth + (lr->endWidth - lr->startWidth) * tb) * 0.5f;
      Color ca = Color::LerpUnclamped(lr->startColor, lr->endColor, ta) * tint;
      Color cb = Color::LerpUnclamped(lr->startColor, lr->endColor, tb) * tint;
      const Vector3 q[4] = {a - side * wa, a + side * wa, b + side * wb, b - side * wb};
      // Same order as the corners: two at a, then two at b.
      const Color cs[4] = {ca, ca, cb, cb};
      batch.Quad(white, false, q, {0, 0}, {1, 1}, cs);
    }
  }
  batch.Flush();
}

}  // namespace engine::gl
