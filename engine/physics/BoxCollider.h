#pragma once
// A box collider: size is the full edge length in local space (scaled by the object).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<BoxCollider>& t);

  ShapeType shapeType() const override { return ShapeType::Box; }
  Vector3 size() const { return size_; }
  /// Takes effect at once (the shape is rebuilt).
  void SetSize(Vector3 s);

 private:
  friend void RegisterPhysicsTypes();
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
