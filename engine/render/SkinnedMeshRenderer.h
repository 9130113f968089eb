#pragma once
// Draws a mesh deformed by bones. With the null back end it is its state:
// the mesh, the bone transforms and the root bone.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class SkinnedMeshRenderer : public Renderer {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Handle<Transform>> bones;
  Handle<Transform> rootBone;
};

}  // namespace engine::render
