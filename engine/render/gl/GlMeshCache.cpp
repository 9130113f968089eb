/*
 * Mirrors meshes into GL buffers, keyed by mesh address. Get compares what an entry recorded at
 * its last upload with the mesh as it is now and uploads again on a difference; SetDirty forces
 * such a difference, and Collect removes entries whose mesh has died. Uploading and freeing call
 * GL, so the context must be current, in the destructor too.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Mesh.h"

namespace engine::render::gl {

GlMeshCache::~GlMeshCache() {
  for (auto& [k, e] : entries_) Free(e);
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return nullptr;
  // A new entry has an empty source, so it counts as stale and is uploaded. Rehashing does not
  // move map elements, so the returned pointer holds until Collect erases the entry.
  Entry& e = entries_[mesh.get()];
  // The same address may be a new mesh after the old one died: the weak
  // pointer tells them apart.
  bool stale = e.source.lock() != mesh || e.vertices != mesh->vertices.size() ||
               e.triangles != mesh->triangles.size() || e.data != mesh->vertices.data();
  if (stale || !e.gl.vao) {
    e.source = mesh;
    Upload(*mesh, e);
  }
  return &e.gl;
}

void GlMeshCache::SetDirty(const Mesh* mesh) {
  auto it = entries_.find(mesh);
  // data() of a non-empty vector is never null, so the next Get finds a mismatch.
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

void GlMeshCache::Upload(const Mesh& m, Entry& e) {
  if (!e.gl.vao) {
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ibo);
  }
  size_t n = m.vertices.size();
  // Eight floats (32 bytes) per vertex: position at byte 0, normal at 12, texture coordinates at
  // 24. A missing normal points up, and missing coordinates are 0, 0.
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
  // This binding is stored in the bound vertex array, so a draw needs to bind only the vao to find
  // its indices.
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
  // The mesh's own count, not idx.size(): if triangles were dropped, the smaller number would
  // never match in Get and the mesh would be uploaded at every use.
  e.triangles = m.triangles.size();
  e.data = m.vertices.data();
}

void GlMeshCache::Free(Entry& e) {
  if (!e.gl.vao) return;
  glDeleteVertexArrays(1, &e.gl.vao);
  glDeleteBuffers(1, &e.gl.vbo);
  glDeleteBuffers(1, &e.gl.ibo);
  // Zeroed names make a second Free do nothing and make a later Upload create new objects.
  e.gl = {};
}

}  // namespace engine::render::gl
