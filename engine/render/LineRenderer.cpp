/*
 * Guards access to single points of a line by index and declares the fields a scene file can set.
 * A bad index is logged with the object's name, and the call then returns without touching the
 * list.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::render {

void LineRenderer::SetPosition(int index, Vector3 p) {
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  // With 3 points, 0 to 2 pass.
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on \"" + gameObject()->name() + "\": SetPosition(" + std::to_string(index) +
               ") is outside its " + std::to_string(positionCount()) + " points; set the count first");
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on \"" + gameObject()->name() + "\": GetPosition(" + std::to_string(index) +
               ") is outside its " + std::to_string(positionCount()) + " points");
    return Vector3::zero();
  }
  return positions_[static_cast<size_t>(index)];
}

// "positions" binds the vector itself, so a loaded list also sets the point count.
void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Base<Renderer>()
      .Field("positions", &LineRenderer::positions_)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);
}

}  // namespace engine::render
