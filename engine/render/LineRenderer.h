#pragma once
// A line through a list of points with a width that runs from start to end.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class LineRenderer : public Renderer {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<LineRenderer>& t);

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Points are world positions (true) or in this object's space (false).
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// New points start at the origin; extra ones are dropped.
  void SetPositionCount(int n) { positions_.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  /// An index outside 0..positionCount-1 logs an error and changes nothing.
  void SetPosition(int index, Vector3 p);
  /// The origin (with an error line) for an index out of range.
  Vector3 GetPosition(int index) const;
  /// Replaces every point (and the count).
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& positions() const { return positions_; }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine::render
