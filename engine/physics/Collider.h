#pragma once
// Base of every collider. A collider on an object with a Rigidbody above it
// (itself or the nearest ancestor that has one) is part of that body's shape and
// moves with it; a collider without a body is static, and moving its transform
// moves it in the world before the next physics step. Contacts and queries name
// the collider that was touched, also when it is one child of a body's shape.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;
void RegisterPhysicsTypes();
namespace detail {
class PhysicsScene;
struct ColliderRec;
}  // namespace detail

class Collider : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Collider>& t);

  enum class ShapeType { Box, Sphere, Capsule, Mesh };
  virtual ShapeType shapeType() const = 0;

  /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);
  /// Centre of the shape in the collider's local space (scaled with the object).
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  /// The shared material (null: the default material). Assigning swaps it for
  /// this collider only; editing the material itself changes every user.
  const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<PhysicMaterial> m);

  /// The body this collider belongs to, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// Whether the collider is in the physics world (enabled on an active object).
  bool isSimulated() const { return rec_ != nullptr; }
  /// Casts a ray against this collider alone (layers and trigger flag ignored).
  /// On a mesh collider the hit carries the triangle and texture coordinate.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  /// Stable id of this collider within the world (contact pairs are keyed by it).
  uint32_t physicsId() const { return id_; }

  // Engine hooks: the physics layer adds and removes the collider here.
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

 protected:
  /// Subclasses call this after a change of their shape's size.
  void ShapeChanged();

 private:
  friend class detail::PhysicsScene;
  friend void RegisterPhysicsTypes();
  bool isTrigger_ = false;
  Vector3 center_{};
  std::shared_ptr<PhysicMaterial> material_;
  detail::ColliderRec* rec_ = nullptr;
  uint32_t id_ = 0;
};

}  // namespace engine
