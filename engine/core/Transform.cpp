/*
 * Keeps each transform's local pose as the source of truth and derives the world pose from it
 * through the parent chain. Setters that take world values first convert them into the parent's
 * space, store the local result and mark the subtree dirty; the world getters then refresh the
 * cache on the next read. SetParent changes the hierarchy: it moves the object between child and
 * scene root lists, can keep the world pose, and passes changes of the active state to the world.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// Does not stop at a child that is already dirty: a watcher may have cleared its hasChanged while
// its cached pose was still unread, and the flag must be set again.
void Transform::MarkChanged() {
  hasChanged = true;
  worldDirty_ = true;
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::UpdateWorldPose() const {
  // A clean transform has only clean ancestors, because marking reaches all descendants, so this
  // one flag is enough to trust the cache.
  if (!worldDirty_) return;
  // The same arithmetic as walking the chain on every read, done once per change.
  if (parent_) {
    // The parent comes first because its cached rotation and scale are read directly below.
    parent_->UpdateWorldPose();
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
  // Normalizing keeps rounding errors from building up when rotations are multiplied onto each
  // other repeatedly.
  localRotation_ = q.normalized();
  MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

Vector3 Transform::position() const {
  UpdateWorldPose();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  UpdateWorldPose();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  UpdateWorldPose();
  return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

void Transform::SetRotation(Quaternion q) {
  // Takes the parent's turn out of the wanted one: 120 degrees in the world under a parent turned
  // 90 about the same axis leaves 30 locally.
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

// The children do get hasChanged, unlike this transform, since for them the move comes from
// outside.
void Transform::SetWorldPoseFromPhysics(Vector3 p, Quaternion q) {
  bool keep = hasChanged;
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  // Children follow the body; mark them so their own colliders or watchers see it.
  for (Transform* c : children_) c->MarkChanged();
  worldDirty_ = true;
  hasChanged = keep;
}

// Multiplies the whole chain on each call and does not use the cached pose. The product keeps the
// shear of rotated non-uniform scales, which lossyScale cannot express.
Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Scales, rotates, then moves, one level at a time up to the root. With position (1,0,0), scale 2
// and no rotation, the point (2,0,0) becomes (5,0,0).
Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 local = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order, from the root down: in the same example (5,0,0) gives
// (5-1)/2 = 2 on x.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN, which would
  // spread into stored positions.
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 local = localRotation_ * Vector3::Scale(v, localScale_);
  return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(Vector3 d, Space relativeTo) {
  // In Self space the offset is turned but not scaled, so its length stays in world units.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 e, Space relativeTo) {
  Quaternion q = Quaternion::Euler(e);
  // A factor on the right turns about the object's own axes, one on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // The offset from the point is turned, then the object itself by the same angle. Half a turn
  // about the up axis through the origin takes (1,0,0) to (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 d = worldPoint - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::Find(const std::string& name) const {
  auto slash = name.find('/');
  std::string head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->name() != head) continue;
    if (slash == std::string::npos) return c;
    // Siblings may share a name: if the rest of the path is not under this one, the search goes on
    // with the next.
    if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// A transform counts as its own child here, which lets SetParent refuse parenting to itself with
// the same test.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto& roots = gameObject()->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// Each object stores its own scene pointer, so a moved subtree must be walked in full.
void SetSceneRecursive(Transform* t, Scene* s) {
  t->gameObject()->scene_ = s;
  for (Transform* c : t->children()) SetSceneRecursive(c, s);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: \"" + gameObject()->name() + "\" cannot be parented under its own child");
    return;
  }
  // Read before the links change: a dirty cache refreshed later would be computed against the new
  // parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject* go = gameObject();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (go->scene()) {
    auto& roots = go->scene()->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    SetSceneRecursive(this, newParent->gameObject()->scene());
  } else if (go->scene()) {
    // A detached object stays in its scene and goes to the end of the root list.
    go->scene()->roots_.push_back(go);
  }
  if (worldPositionStays) {
    // Without worldPositionStays the local values are kept, so the object takes its place relative
    // to the new parent.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    // A world scale of 6 under a parent scale of 3 becomes 2 locally.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  MarkChanged();
  // Components are told once the links and pose are final, but before the active state is
  // re-evaluated.
  for (auto& c : go->components()) c->OnTransformParentChanged();
  // Re-parenting under an inactive parent (or out of one) changes the active state.
  std::vector<GameObject*> on, off;
  // A root counts as having an active parent, so only its own setting matters.
  go->RefreshActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true, on, off);
  if (World* w = World::CurrentOrNull()) {
    // Objects going inactive are handled before those becoming active; with no current world
    // neither list is processed.
    w->Deactivate(off);
    w->ActivateBatch(on);
  }
}

void Transform::DetachChildren() {
  // Works on a copy, since each SetParent call removes an entry from children_.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
