#include "engine/physics/RenderMeshCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<CollisionMesh> CollisionMeshFromMesh(const render::Mesh& mesh, std::string& error) {
  // The drawing mesh's own check speaks of its arrays in its terms; run it first.
  error = mesh.Validate();
  if (!error.empty()) return nullptr;
  auto out = std::make_shared<CollisionMesh>();
  out->name = mesh.name;
  out->vertices = mesh.vertices;
  // A uv channel that does not match the vertices cannot be interpolated;
  // Validate refuses that above, so here it is either empty or one per vertex.
  out->uv = mesh.uv;
  out->triangles.reserve(mesh.triangles.size());
  for (int i : mesh.triangles) out->triangles.push_back(static_cast<uint32_t>(i));
  error = out->Validate();
  if (!error.empty()) return nullptr;
  return out;
}

void MeshCollider::OnCreate() {
  if (mesh_) return;
  auto* filter = GetComponent<render::MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  std::string err;
  auto m = CollisionMeshFromMesh(*filter->sharedMesh, err);
  if (!m) {
    Log::Warning("MeshCollider on \"" + gameObject()->name() + "\": the MeshFilter's mesh \"" +
                 filter->sharedMesh->name + "\" cannot collide (" + err + "); the collider touches nothing");
    return;
  }
  // Set before the enabled call adds the collider to the physics world, so no rebuild is needed.
  mesh_ = std::move(m);
}

}  // namespace engine
