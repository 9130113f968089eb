#pragma once
// Holds the mesh that the renderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshFilter : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<MeshFilter>& t);

  /// Shared mesh (scene field "mesh": {"mesh": path} or {"primitive": "Cube"}).
  std::shared_ptr<Mesh> sharedMesh;

  /// This filter's own copy of the mesh, made on first access (the shared one stays as it was).
  std::shared_ptr<Mesh> mesh() {
    if (sharedMesh && sharedMesh != ownMesh_) {
      ownMesh_ = std::make_shared<Mesh>(*sharedMesh);
      sharedMesh = ownMesh_;
    }
    return sharedMesh;
  }

 private:
  std::shared_ptr<Mesh> ownMesh_;
};

}  // namespace engine::render
