#pragma once
// Position, rotation and scale of a game object, kept separately (never
// decomposed from a matrix), and its place in the hierarchy.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  /// World pose, cached: computed on the first read after a change of this
  /// transform or an ancestor (every setter marks the subtree), so per-frame
  /// reads cost no walk up the parent chain.
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// Product of the scales up the chain (exact without rotated non-uniform scale).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  /// Rotation only (no scale).
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  /// Rotation and scale, no translation.
  Vector3 TransformVector(Vector3 v) const;

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angleDeg, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

  Transform* parent() const { return parent_; }
  /// Keeps the world pose by default; re-parenting re-evaluates the active state.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Direct child by exact name (inactive ones too); "a/b" walks down a path.
  Transform* Find(const std::string& name) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void DetachChildren();

  /// Set on any change of this transform or an ancestor; cleared by whoever watches it
  /// (physics clears it after moving static and kinematic colliders).
  bool hasChanged = true;
  /// Pose written by the physics layer: no hasChanged, so a body's own motion is not
  /// mistaken for a teleport.
  void SetWorldPoseFromPhysics(Vector3 p, Quaternion q);

 private:
  friend class GameObject;
  friend class World;
  friend class SceneBuild;
  void MarkChanged();
  /// Brings the cached world pose up to date (and the ancestors' first).
  void UpdateWorldPose() const;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world pose as of the last read; worldDirty_ is set with hasChanged (and by
  // the physics write-back, which leaves hasChanged alone). A dirty transform's
  // descendants are all dirty too, since marking walks the whole subtree.
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable bool worldDirty_ = true;
};

}  // namespace engine
