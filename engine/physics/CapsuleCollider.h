#pragma once
// A capsule collider: height is the full length including both caps, along the
// local axis named by direction (0 X, 1 Y, 2 Z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<CapsuleCollider>& t);

  ShapeType shapeType() const override { return ShapeType::Capsule; }
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  /// 0 X, 1 Y, 2 Z; other values log an error and are ignored.
  void SetDirection(int axis);

 private:
  friend void RegisterPhysicsTypes();
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
