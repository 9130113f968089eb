/*
 * Derives a mesh's bounds and normals from its vertex and triangle lists, checks those lists, and
 * loads meshes from JSON files. Built-in shapes are created on first request and then shared. The
 * scene-field codec at the end ties these together: a field names either a primitive or a mesh
 * file, and saving picks between the two forms. Bounds are stored, not computed on reading, so
 * code that edits vertices has to recalculate them.
 */
#include "engine/render/Mesh.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Static.h"

namespace engine::render {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Seeded from the first vertex, not from zero, which would pull the origin into the box.
  // Vertices at x 2 and 6 give centre 4 and half-size 2.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  // Sums start at zero for every vertex, then each triangle adds its face normal to its three
  // corners, so vertices shared between triangles come out smooth.
  normals.assign(vertices.size(), Vector3::zero());
  // Written as t + 2 < size because size() - 2 would wrap round for an empty list. One or two
  // leftover indices at the end are ignored.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // The lists are public and may not have been validated, so a triangle with a bad index is
    // skipped instead of reading outside the vertices.
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount() || b >= vertexCount() || c >= vertexCount()) continue;
    // Unnormalised: larger triangles weigh more.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

// Returns the first problem found, or an empty string for a consistent mesh. Normals and texture
// coordinates may be absent, but when present there must be one per vertex.
std::string Mesh::Validate() const {
  if (triangles.size() % 3 != 0)
    return "the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || triangles[i] >= vertexCount())
      return "triangle index " + std::to_string(i) + " is " + std::to_string(triangles[i]) + ", outside the " +
             std::to_string(vertexCount()) + " vertices";
  if (!normals.empty() && normals.size() != vertices.size())
    return "there are " + std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) +
           " vertices";
  if (!uv.empty() && uv.size() != vertices.size())
    return "there are " + std::to_string(uv.size()) + " texture coordinates for " + std::to_string(vertices.size()) +
           " vertices";
  return {};
}

bool Mesh::PrimitiveFromName(const std::string& n, PrimitiveType& out) {
  static const std::pair<const char*, PrimitiveType> kNames[] = {
      {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
      {"Cube", PrimitiveType::Cube},     {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
  for (auto& [name, type] : kNames)
    if (n == name) {
      out = type;
      return true;
    }
  // The match is exact and case-sensitive; out is left untouched when there is none.
  return false;
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  // One table per world (a Static resets with each new world), so a test that
  // edits a built-in mesh cannot leak into the next world.
  static Static<std::map<int, std::shared_ptr<Mesh>>> builtIn;
  // Indexing the map adds a null entry for a type not seen before, and the reference lets the next
  // line fill it in place. Callers all get the same object, so an edit shows wherever that
  // primitive is used.
  auto& slot = builtIn.get()[static_cast<int>(type)];
  if (!slot) slot = CreatePrimitive(type);
  return slot;
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& fullPath, std::string& error) {
  auto doc = SceneBuild::ReadJson(fullPath, error);
  if (!doc) return nullptr;
  const Json& j = *doc;
  if (!j.is_object() || !j.contains("vertices") || !j.contains("triangles")) {
    error = fullPath + ": a mesh needs \"vertices\" and \"triangles\"";
    return nullptr;
  }
  auto m = std::make_shared<Mesh>();
  LoadContext c{fullPath, 0, "", nullptr, ""};
  for (auto& [k, v] : j.items()) {
    bool ok = true;
    if (k == "vertices")
      ok = FieldCodec<std::vector<Vector3>>::Load(v, m->vertices, c);
    else if (k == "normals")
      ok = FieldCodec<std::vector<Vector3>>::Load(v, m->normals, c);
    else if (k == "uv")
      ok = FieldCodec<std::vector<Vector2>>::Load(v, m->uv, c);
    else if (k == "triangles")
      ok = FieldCodec<std::vector<int>>::Load(v, m->triangles, c);
    else if (k == "name")
      ok = FieldCodec<std::string>::Load(v, m->name, c);
    else
      ok = c.Fail("unknown key");
    if (!ok) {
      error = fullPath + ": \"" + k + "\": " + c.error;
      return nullptr;
    }
  }
  // Checked only after the loop, since triangles may be read before the vertices they refer to.
  if (std::string why = m->Validate(); !why.empty()) {
    error = fullPath + ": " + why;
    return nullptr;
  }
  // Normals given in the file are kept; otherwise they are computed from indices already known to
  // be in range.
  if (m->normals.empty()) m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

}  // namespace engine::render

namespace engine {

bool FieldCodec<std::shared_ptr<render::Mesh>>::Load(const Json& j, std::shared_ptr<render::Mesh>& v, LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  // The size check demands a single key, so an object with both "primitive" and "mesh" falls
  // through to the error at the end.
  if (j.is_object() && j.size() == 1 && j.contains("primitive") && j["primitive"].is_string()) {
    render::PrimitiveType t{};
    if (!render::Mesh::PrimitiveFromName(j["primitive"].get<std::string>(), t))
      return c.Fail("no primitive \"" + j["primitive"].get<std::string>() +
                    "\" (expected Sphere, Capsule, Cylinder, Cube, Plane or Quad)");
    v = render::Mesh::Primitive(t);
    return true;
  }
  if (j.is_object() && j.size() == 1 && j.contains("mesh") && j["mesh"].is_string()) {
    std::string err;
    v = Assets::Load<render::Mesh>(j["mesh"].get<std::string>(), err);
    return v ? true : c.Fail(err);
  }
  return c.Fail("expected {\"mesh\": \"path\"} or {\"primitive\": \"Cube\"}");
}

void FieldCodec<std::shared_ptr<render::Mesh>>::Save(const std::shared_ptr<render::Mesh>& v, Json& out) {
  if (!v) {
    out = nullptr;
    return;
  }
  render::PrimitiveType t{};
  // The name alone is not enough, because a mesh file may also call itself "Cube"; the pointer
  // must be the shared built-in too. The comparison creates that built-in if this world has not
  // used it yet.
  if (render::Mesh::PrimitiveFromName(v->name, t) && v == render::Mesh::Primitive(t))
    out = Json{{"primitive", v->name}};
  else
    out = Json{{"mesh", v->name}};
}

}  // namespace engine
