#pragma once
// A triangle mesh: vertices, normals, texture coordinates and triangles.
// Front faces are wound clockwise seen from the front, so in this
// left-handed space Cross(b - a, c - a) points out of the front face.
// Shared assets: a mesh file is one object for every filter that names it.
//
// Asset file (assets/meshes/*.json):
//   {"vertices": [[x, y, z], ...], "normals": [[x, y, z], ...], "uv": [[u, v], ...], "triangles": [0, 1, 2, ...]}
// "normals" and "uv" are optional (normals are then computed).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine::render {

/// The built-in shapes, sized as the usual editor primitives: a unit cube, a
/// sphere of radius 0.5, a capsule and a cylinder of radius 0.5 and height 2,
/// a 10 x 10 plane facing up and a unit quad facing -Z (towards a camera looking along +Z).
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh {
 public:
  /// Scene files name a mesh as {"mesh": "meshes/x.json"} or {"primitive": "Cube"}.
  static constexpr const char* kAssetKind = "mesh";

  std::string name;
  /// Plain arrays; after changing vertices call RecalculateBounds (and RecalculateNormals if needed).
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  /// Three vertex indices per triangle.
  std::vector<int> triangles;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  /// Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
  /// Empty when consistent; otherwise what is wrong (index out of range, array sizes).
  std::string Validate() const;

  /// Segments round the Y axis of the built-in curved shapes.
  static constexpr int kPrimitiveSegments = 24;
  /// A new mesh of a built-in shape. The curved ones (sphere, capsule,
  /// cylinder) take the segments round their axis (at least 3; fewer make a
  /// coarser copy of the same shape, for a back end to draw far away).
  static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type, int segments = kPrimitiveSegments);
  /// The shared built-in mesh of a shape (one per world, like any shared asset).
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  /// "Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad" (case-sensitive).
  static bool PrimitiveFromName(const std::string& name, PrimitiveType& out);

  /// Called by the asset cache; null with an error naming the file and the key.
  static std::shared_ptr<Mesh> LoadAsset(const std::string& fullPath, std::string& error);

 private:
  Bounds bounds_;
};

}  // namespace engine::render

#include "engine/core/Assets.h"

namespace engine {
/// Mesh references: {"mesh": "meshes/x.json"} (shared asset), {"primitive": "Cube"}
/// (the world's shared built-in) or null.
template <>
struct FieldCodec<std::shared_ptr<render::Mesh>> {
  static bool Load(const Json& j, std::shared_ptr<render::Mesh>& v, LoadContext& c);
  static void Save(const std::shared_ptr<render::Mesh>& v, Json& out);
  static void Copy(const std::shared_ptr<render::Mesh>& s, std::shared_ptr<render::Mesh>& d, const CloneMap&) { d = s; }
};
}  // namespace engine
