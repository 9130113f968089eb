#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::render {

void LineRenderer::SetPosition(int index, Vector3 p) {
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

}  // namespace engine::render
