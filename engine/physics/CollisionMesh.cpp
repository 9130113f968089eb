/*
 * Builds collision meshes in code or from JSON and checks that their indices and uv fit the
 * vertices. The field codec turns a scene value into a shared mesh: null, the name Quad, or an
 * object that goes through FromJson, which ends in Validate. Saving writes the geometry as an
 * inline object.
 */
#include "engine/physics/CollisionMesh.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string CollisionMesh::Validate() const {
  if (triangles.empty()) return "the mesh has no triangles";
  if (triangles.size() % 3 != 0) return "the triangle list is not a multiple of three indices";
  if (!uv.empty() && uv.size() != vertices.size()) return "uv must be empty or have one entry per vertex";
  // With no vertices even index 0 fails here, so an empty vertex list needs no test of its own.
  for (uint32_t i : triangles)
    if (i >= vertices.size()) return "triangle index " + std::to_string(i) + " is past the last vertex";
  return {};
}

std::shared_ptr<CollisionMesh> CollisionMesh::MakeQuad(float width, float height) {
  auto m = std::make_shared<CollisionMesh>();
  m->name = "Quad";
  float w = width * 0.5f, h = height * 0.5f;
  m->vertices = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Corner order sets the facing: going 0, 2, 1, the edges 0-2 and 0-1 have a cross product along
  // -Z.
  m->triangles = {0, 2, 1, 0, 3, 2};
  return m;
}

std::shared_ptr<CollisionMesh> CollisionMesh::MakeBox(Vector3 size) {
  auto m = std::make_shared<CollisionMesh>();
  m->name = "Box";
  Vector3 h = size * 0.5f;
  // Bits 0, 1 and 2 of i choose +x, +y and +z, so corner 5 is (+x, -y, +z). The index list below
  // depends on this numbering and winds every face outward.
  for (int i = 0; i < 8; ++i) m->vertices.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  m->triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return m;
}

bool CollisionMesh::FromJson(const Json& j, CollisionMesh& out, std::string& error) {
  if (!j.is_object() || !j.contains("vertices") || !j.contains("triangles")) {
    error = "expected {\"vertices\": [...], \"triangles\": [...]}";
    return false;
  }
  LoadContext ctx;
  if (!FieldCodec<std::vector<Vector3>>::Load(j["vertices"], out.vertices, ctx)) {
    error = "vertices" + ctx.error;
    return false;
  }
  if (j.contains("uv") && !FieldCodec<std::vector<Vector2>>::Load(j["uv"], out.uv, ctx)) {
    error = "uv" + ctx.error;
    return false;
  }
  if (!FieldCodec<std::vector<uint32_t>>::Load(j["triangles"], out.triangles, ctx)) {
    error = "triangles" + ctx.error;
    return false;
  }
  if (j.contains("name") && j["name"].is_string()) out.name = j["name"].get<std::string>();
  error = out.Validate();
  return error.empty();
}

bool FieldCodec<std::shared_ptr<CollisionMesh>>::Load(const Json& j, std::shared_ptr<CollisionMesh>& v,
                                                      LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  if (j.is_string()) {
    if (j.get<std::string>() == "Quad") {
      v = CollisionMesh::MakeQuad();
      return true;
    }
    return c.Fail("unknown built-in mesh \"" + j.get<std::string>() + "\" (known: Quad)");
  }
  // Loads into a fresh mesh because FromJson may leave out half filled on failure; v changes only
  // on success.
  auto m = std::make_shared<CollisionMesh>();
  std::string err;
  if (!CollisionMesh::FromJson(j, *m, err)) return c.Fail("collision mesh: " + err);
  v = m;
  return true;
}

void FieldCodec<std::shared_ptr<CollisionMesh>>::Save(const std::shared_ptr<CollisionMesh>& v, Json& out) {
  if (!v) {
    out = nullptr;
    return;
  }
  // A mesh loaded by the name Quad is also written this way, not as the name.
  out = Json{{"name", v->name}, {"triangles", v->triangles}};
  FieldCodec<std::vector<Vector3>>::Save(v->vertices, out["vertices"]);
  if (!v->uv.empty()) FieldCodec<std::vector<Vector2>>::Save(v->uv, out["uv"]);
}

}  // namespace engine
