#pragma once
// Turns a drawing mesh into a collision mesh: its vertices, first texture
// coordinates and triangles, so that ray hits on a mesh collider made from
// what an object shows report where on its texture they landed. A mesh
// collider created without a mesh takes the one of the object's MeshFilter
// this way (MeshCollider::OnCreate), which is how a collider added at run
// time matches the object it sits on.
#include <memory>
#include <string>

#include "engine/physics/CollisionMesh.h"

namespace engine::render {
class Mesh;
}

namespace engine {

/// A new collision mesh with mesh's vertices, uv (when there is one per vertex)
/// and triangles; null with error saying what is wrong (no triangles, an index
/// outside the vertices). Safe at any time; the drawing mesh is not kept.
std::shared_ptr<CollisionMesh> CollisionMeshFromMesh(const render::Mesh& mesh, std::string& error);

}  // namespace engine
