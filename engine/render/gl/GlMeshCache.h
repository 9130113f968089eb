#pragma once
// Implemented: the GPU copy of each mesh (one vertex array with positions,
// normals and texture coordinates, one index buffer), made on first draw and
// made again when the mesh's arrays change size or move; copies of meshes
// that are gone are freed at the frame's end. Missing: noticing an in-place
// edit that keeps the arrays' sizes (call SetDirty), sub-meshes.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::render {
class Mesh;
}

namespace engine::render::gl {

struct GlMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  int indexCount = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  /// The uploaded mesh (uploading it when new or changed); null for an empty mesh.
  const GlMesh* Get(const std::shared_ptr<Mesh>& mesh);
  /// Uploads the mesh again at its next use.
  void SetDirty(const Mesh* mesh);
  /// Frees the copies of meshes no longer alive. Call between frames.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<Mesh> source;
    GlMesh gl;
    size_t vertices = 0;
    size_t triangles = 0;
    const void* data = nullptr;
  };
  static void Upload(const Mesh& m, Entry& e);
  static void Free(Entry& e);
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::render::gl
