/*
 * Turns the colliders in an authored box into triangles and has NavMesh bake them. CollectGeometry
 * filters the world's components and gathers their triangles in one BakeInput; Bake copies the
 * settings, hands both to mesh_ and logs a failure. Creation bakes through EnsureBaked, as does a
 * mesh() call that comes sooner, and tried_ keeps the two from baking twice. Enabling and
 * disabling the volume enters it in NavWorld and takes it out, and NavWorld picks among its
 * volumes by Contains.
 */
#include "engine/nav/NavMeshVolume.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::nav {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The local box a collider fills: a box's own, a sphere's or capsule's bounding box.
bool LocalBox(const Collider& c, Vector3& mid, Vector3& half) {
  mid = c.center();
  switch (c.shapeType()) {
    case Collider::ShapeType::Box:
      half = Abs(static_cast<const BoxCollider&>(c).size()) * 0.5f;
      return true;
    case Collider::ShapeType::Sphere: {
      float r = std::fabs(static_cast<const SphereCollider&>(c).radius());
      half = {r, r, r};
      return true;
    }
    case Collider::ShapeType::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      // Half the height is never taken as less than the radius: radius 0.5 gives h = 1 for height
      // 2, but 0.5 for height 0.6.
      float r = std::fabs(cap.radius()), h = std::fmax(std::fabs(cap.height()) * 0.5f, r);
      half = {r, r, r};
      if (cap.direction() == 0) half.x = h;
      if (cap.direction() == 1) half.y = h;
      if (cap.direction() == 2) half.z = h;
      return true;
    }
    case Collider::ShapeType::Mesh:
      // A mesh has no box here; false sends CollectGeometry to its triangles.
      return false;
  }
  return false;
}

// Twelve triangles of a box, wound so that each face's normal points out
// (the bake takes either winding; the order keeps the output readable).
void AddBox(const Transform& t, Vector3 mid, Vector3 half, BakeInput& out) {
  const int base = static_cast<int>(out.vertices.size());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the x, y and z side, so corner 5 is (+x, -y, +z). kFaces relies on
    // this numbering.
    Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    out.vertices.push_back(t.TransformPoint(mid + corner));
  }
  static constexpr int kFaces[12][3] = {{2, 6, 3}, {3, 6, 7}, {0, 1, 4}, {1, 5, 4}, {0, 2, 1}, {1, 2, 3},
                                        {4, 5, 6}, {5, 7, 6}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (auto& f : kFaces)
    for (int k : f) out.triangles.push_back(base + k);
}

void AddMesh(const Transform& t, const CollisionMesh& m, BakeInput& out) {
  // A mesh counts its indices from its own first vertex, so they are shifted past the vertices
  // already collected.
  const int base = static_cast<int>(out.vertices.size());
  for (Vector3 v : m.vertices) out.vertices.push_back(t.TransformPoint(v));
  for (uint32_t i : m.triangles) out.triangles.push_back(base + static_cast<int>(i));
}

bool Overlaps(const BakeInput& in, size_t fromVertex) {
  // The inverted start makes a collider that added no vertices fail the test below.
  Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (size_t i = fromVertex; i < in.vertices.size(); ++i) {
    lo = Vector3::Min(lo, in.vertices[i]);
    hi = Vector3::Max(hi, in.vertices[i]);
  }
  return lo.x <= in.boundsMax.x && hi.x >= in.boundsMin.x && lo.y <= in.boundsMax.y && hi.y >= in.boundsMin.y &&
         lo.z <= in.boundsMax.z && hi.z >= in.boundsMin.z;
}

}  // namespace

void NavMeshVolume::Reflect(TypeBuilder<NavMeshVolume>& t) {
  t.Field("center", &NavMeshVolume::center)
      .Field("size", &NavMeshVolume::size)
      .Field("layers", &NavMeshVolume::layers)
      .Field("agentRadius", &NavMeshVolume::agentRadius)
      .Field("agentHeight", &NavMeshVolume::agentHeight)
      .Field("maxClimb", &NavMeshVolume::maxClimb)
      .Field("maxSlope", &NavMeshVolume::maxSlope)
      .Field("cellSize", &NavMeshVolume::cellSize)
      .Field("cellHeight", &NavMeshVolume::cellHeight);
}

NavMeshVolume::NavMeshVolume() : mesh_(std::make_unique<NavMesh>()) {}
NavMeshVolume::~NavMeshVolume() = default;

// Abs keeps the minimum below the maximum under a negative scale: size 10 at scale -2 reaches 10
// to each side. The extent takes the scale alone, so turning the object never tilts the box.
Vector3 NavMeshVolume::boundsMin() const {
  return transform()->TransformPoint(center) - Abs(Vector3::Scale(size, transform()->lossyScale())) * 0.5f;
}
Vector3 NavMeshVolume::boundsMax() const {
  return transform()->TransformPoint(center) + Abs(Vector3::Scale(size, transform()->lossyScale())) * 0.5f;
}

bool NavMeshVolume::Contains(Vector3 p) const {
  Vector3 lo = boundsMin(), hi = boundsMax();
  // With agentHeight 2, a box from y = -2 to 2 accepts points from -4 to 4.
  return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z && p.y >= lo.y - agentHeight &&
         p.y <= hi.y + agentHeight;
}

BakeInput NavMeshVolume::CollectGeometry() const {
  BakeInput in;
  in.boundsMin = boundsMin();
  in.boundsMax = boundsMax();
  // One bit per known layer: layers 3 and 5 give 40. With no known layer the mask stays 0 and no
  // collider passes.
  uint32_t mask = 0;
  for (const std::string& name : layers) {
    int l = LayerMask::NameToLayer(name);
    if (l >= 0) mask |= 1u << l;
  }
  for (Component* comp : World::Current().allComponents()) {
    auto* c = dynamic_cast<Collider*>(comp);
    if (!c || c->isDestroyed() || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
    if (c->isTrigger() || c->attachedRigidbody() || !((mask >> (c->gameObject()->layer() & 31)) & 1u)) continue;
    const size_t v0 = in.vertices.size(), t0 = in.triangles.size();
    Vector3 mid, half;
    if (LocalBox(*c, mid, half)) {
      AddBox(*c->transform(), mid, half, in);
    } else if (auto& m = static_cast<MeshCollider*>(c)->mesh(); m && m->Validate().empty()) {
      AddMesh(*c->transform(), *m, in);
    }
    if (!Overlaps(in, v0)) {  // wholly outside the box: leave it out of the bake
      in.vertices.resize(v0);
      in.triangles.resize(t0);
    }
  }
  return in;
}

bool NavMeshVolume::Bake() {
  // Set before the outcome is known, so that queries after a failed bake do not repeat it and its
  // log line; a direct Bake call still tries again.
  tried_ = true;
  BakeSettings s;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  BakeInput in = CollectGeometry();
  if (in.triangles.empty()) {
    std::string names;
    for (const std::string& l : layers) names += (names.empty() ? "" : ", ") + l;
    error_ = "no static collider on the layers " + (names.empty() ? std::string("(none)") : names) +
             " lies inside the volume";
    // Keeps the mesh of an earlier bake from outliving the geometry it came from.
    mesh_->Clear();
  } else if (mesh_->Bake(in, s, error_)) {
    return true;
  }
  Log::Error("NavMeshVolume on \"" + gameObject()->name() + "\": cannot bake: " + error_);
  return false;
}

void NavMeshVolume::EnsureBaked() {
  if (!tried_) Bake();
}

const NavMesh& NavMeshVolume::mesh() {
  EnsureBaked();
  // mesh_ exists from the constructor on, so there is an object to return even after a failed
  // bake.
  return *mesh_;
}

void NavMeshVolume::OnEnable() { NavWorld::Current().Add(this); }
void NavMeshVolume::OnCreate() { EnsureBaked(); }
void NavMeshVolume::OnDisable() {
  // FindSubsystem with a null check leaves a world without a list as it is, where
  // NavWorld::Current would create one.
  if (auto* w = World::Current().FindSubsystem<NavWorld>()) w->Remove(this);
}

}  // namespace engine::nav
