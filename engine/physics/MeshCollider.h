#pragma once
// A triangle-mesh collider (concave, two-sided). On a static object it is a
// static mesh; below a Rigidbody it follows the body as a kinematic shape
// (meshes never take part in a moving body's own dynamics). Ray hits on it
// report the triangle and the texture coordinate.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<MeshCollider>& t);

  ShapeType shapeType() const override { return ShapeType::Mesh; }
  const std::shared_ptr<CollisionMesh>& mesh() const { return mesh_; }
  /// Takes effect at once. A mesh that fails CollisionMesh::Validate is refused
  /// with an error line; without a mesh the collider touches nothing.
  void SetMesh(std::shared_ptr<CollisionMesh> m);

  /// Without a mesh of its own, takes the MeshFilter's mesh (vertices, uv,
  /// triangles; see RenderMeshCollision.h), so that one added at run time
  /// matches what the object shows.
  void OnCreate() override;

 private:
  friend void RegisterPhysicsTypes();
  std::shared_ptr<CollisionMesh> mesh_;
};

}  // namespace engine
