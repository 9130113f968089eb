#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (one per sub-mesh).
#include "engine/render/Renderer.h"

namespace engine::render {

class MeshRenderer : public Renderer {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine::render
