#pragma once
// A triangle mesh for mesh colliders: positions, texture coordinates (one per
// vertex, optional) and triangles as index triples. The physics layer owns this
// small type so that it does not depend on the drawing module's meshes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CollisionMesh {
  std::string name;
  std::vector<Vector3> vertices;
  /// Empty, or one per vertex.
  std::vector<Vector2> uv;
  /// Three vertex indices per triangle.
  std::vector<uint32_t> triangles;

  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  /// Empty when the mesh is usable, else what is wrong with it.
  std::string Validate() const;

  /// A 1 x 1 quad in the XY plane centred on the origin, facing -Z (towards a
  /// viewer looking along +Z), uv (0, 0) at the lower left and (1, 1) at the upper right.
  static std::shared_ptr<CollisionMesh> MakeQuad(float width = 1.0f, float height = 1.0f);
  /// An axis-aligned box of the given size centred on the origin (no uv).
  static std::shared_ptr<CollisionMesh> MakeBox(Vector3 size);
  /// Reads {"vertices": [[x,y,z]...], "uv": [[u,v]...], "triangles": [i...]};
  /// false with error naming the field.
  static bool FromJson(const Json& j, CollisionMesh& out, std::string& error);
};

/// Scene files give a mesh collider's mesh as a built-in name ("Quad"), an
/// inline object (see CollisionMesh::FromJson) or null.
template <>
struct FieldCodec<std::shared_ptr<CollisionMesh>> {
  static bool Load(const Json& j, std::shared_ptr<CollisionMesh>& v, LoadContext& c);
  static void Save(const std::shared_ptr<CollisionMesh>& v, Json& out);
  static void Copy(const std::shared_ptr<CollisionMesh>& s, std::shared_ptr<CollisionMesh>& d, const CloneMap&) {
    d = s;
  }
};

}  // namespace engine
