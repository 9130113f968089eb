#include "engine/gl/GlMeshCache.h"

#include <cmath>
#include <cstring>
#include <epoxy/gl.h>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::gl {

namespace {
// Segments round the axis of the two coarser copies of a curved shape.
constexpr int kCoarseSegments[2] = {12, 8};

template <class T>
bool SameArray(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Whether m is a built-in shape as made, not edited since: only then may
// copies made from the shape's description stand in for it.
bool IsBuiltIn(const render::Mesh& m, render::PrimitiveType& type) {
  if (!render::Mesh::PrimitiveFromName(m.name, type)) return false;
  static std::shared_ptr<render::Mesh> made[6];
  auto& ref = made[static_cast<int>(type)];
  if (!ref) ref = render::Mesh::CreatePrimitive(type);
  return SameArray(m.vertices, ref->vertices) && SameArray(m.triangles, ref->triangles) &&
         SameArray(m.normals, ref->normals) && SameArray(m.uv, ref->uv);
}

// The cube's triangles sorted into its six faces by their normal (+X, -X,
// +Y, -Y, +Z, -Z), then for each octant the three faces turned into it.
void AppendOctants(const render::Mesh& m, std::vector<uint32_t>& idx) {
  std::vector<uint32_t> faces[6];
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    Vector3 n = m.normals[size_t(m.triangles[t])];
    int axis = std::abs(n.x) > 0.5f ? 0 : std::abs(n.y) > 0.5f ? 1 : 2;
    float v = axis == 0 ? n.x : axis == 1 ? n.y : n.z;
    auto& f = faces[axis * 2 + (v > 0 ? 0 : 1)];
    for (int k = 0; k < 3; ++k) f.push_back(uint32_t(m.triangles[t + size_t(k)]));
  }
  for (int o = 0; o < 8; ++o)
    for (int axis = 0; axis < 3; ++axis) {
      const auto& f = faces[axis * 2 + ((o >> axis) & 1 ? 0 : 1)];
      idx.insert(idx.end(), f.begin(), f.end());
    }
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [k, e] : entries_) Free(e);
  for (auto& [k, e] : coarse_) Free(e);
}

void GlMeshCache::AddStandIns(const render::Mesh& m, Entry& e) {
  e.gl.coarse[0] = e.gl.coarse[1] = nullptr;
  e.gl.octantFirst = -1;
  render::PrimitiveType type{};
  if (!IsBuiltIn(m, type)) return;
  if (type == render::PrimitiveType::Cube) {
    std::vector<uint32_t> idx(m.triangles.begin(), m.triangles.end());
    e.gl.octantFirst = int(idx.size());
    AppendOctants(m, idx);
    if (idx.size() != size_t(e.gl.octantFirst) + 8 * size_t(GlMesh::kOctantIndices)) {
      e.gl.octantFirst = -1;  // not six faces of two triangles: draw it whole
      return;
    }
    glBindVertexArray(e.gl.vao);  // the index buffer binding is the vertex array's
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return;
  }
  if (type != render::PrimitiveType::Sphere && type != render::PrimitiveType::Capsule &&
      type != render::PrimitiveType::Cylinder)
    return;
  for (int level = 0; level < 2; ++level) {
    int segments = kCoarseSegments[level];
    Entry& c = coarse_[static_cast<int>(type) * 100 + segments];
    if (!c.gl.vao) Upload(*render::Mesh::CreatePrimitive(type, segments), c);
    e.gl.coarse[level] = &c.gl;
  }
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<render::Mesh>& mesh) {
  if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return nullptr;
  Entry& e = entries_[mesh.get()];
  // The same address may be a new mesh after the old one died: the weak
  // pointer tells them apart.
  bool stale = e.source.lock() != mesh || e.vertices != mesh->vertices.size() ||
               e.triangles != mesh->triangles.size() || e.data != mesh->vertices.data();
  if (stale || !e.gl.vao) {
    e.source = mesh;
    Upload(*mesh, e);
    AddStandIns(*mesh, e);
  }
  return &e.gl;
}

void GlMeshCache::SetDirty(const render::Mesh* mesh) {
  auto it = entries_.find(mesh);
  if (it != entries_.end()) it->second.data = nullptr;
}

void GlMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Upload(const render::Mesh& m, Entry& e) {
  if (!e.gl.vao) {
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ibo);
  }
  size_t n = m.vertices.size();
  std::vector<float> v;
  v.reserve(n * 8);
  for (size_t i = 0; i < n; ++i) {
    Vector3 p = m.vertices[i];
    Vector3 nn = i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0);
    Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2(0, 0);
    v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
  }
  // Indices outside the vertex array would read past the buffer: drop those triangles.
  std::vector<uint32_t> idx;
  idx.reserve(m.triangles.size());
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
    auto ok = [n](int i) { return i >= 0 && static_cast<size_t>(i) < n; };
    if (ok(a) && ok(b) && ok(c)) idx.insert(idx.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
  }
  glBindVertexArray(e.gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  e.gl.indexCount = static_cast<int>(idx.size());
  e.vertices = m.vertices.size();
  e.triangles = m.triangles.size();
  e.data = m.vertices.data();
}

void GlMeshCache::Free(Entry& e) {
  if (!e.gl.vao) return;
  glDeleteVertexArrays(1, &e.gl.vao);
  glDeleteBuffers(1, &e.gl.vbo);
  glDeleteBuffers(1, &e.gl.ibo);
  e.gl = {};
}

}  // namespace engine::gl
