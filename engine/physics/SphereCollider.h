#pragma once
// A sphere collider; the radius scales with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<SphereCollider>& t);

  ShapeType shapeType() const override { return ShapeType::Sphere; }
  float radius() const { return radius_; }
  /// Takes effect at once (the shape is rebuilt).
  void SetRadius(float r);

 private:
  friend void RegisterPhysicsTypes();
  float radius_ = 0.5f;
};

}  // namespace engine
