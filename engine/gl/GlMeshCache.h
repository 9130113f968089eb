#pragma once
// Implemented: the GPU copy of each mesh (one vertex array with positions,
// normals and texture coordinates, one index buffer), made on first draw and
// made again when the mesh's arrays change size or move; copies of meshes
// that are gone are freed at the frame's end. An unedited built-in sphere,
// capsule or cylinder also gets two coarser copies of itself, to stand in
// where it is drawn small; an unedited built-in cube gets eight extra index
// ranges, one per octant the eye can see it from, each only the three faces
// turned that way. Missing: noticing an in-place edit that keeps the arrays'
// sizes (call SetDirty), sub-meshes.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::render {
class Mesh;
}

namespace engine::gl {

struct GlMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  int indexCount = 0;
  /// Coarser copies of the same shape, coarse then coarsest (null when there are none).
  const GlMesh* coarse[2] = {nullptr, nullptr};
  /// Octant index ranges: octant o's faces start at index octantFirst + o * kOctantIndices
  /// (-1: the mesh has none). Octant bit k is set when the eye lies on the + side of local axis k.
  int octantFirst = -1;
  static constexpr int kOctantIndices = 18;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  /// The uploaded mesh (uploading it when new or changed); null for an empty mesh.
  const GlMesh* Get(const std::shared_ptr<render::Mesh>& mesh);
  /// Uploads the mesh again at its next use.
  void SetDirty(const render::Mesh* mesh);
  /// Frees the copies of meshes no longer alive. Call between frames.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<render::Mesh> source;
    GlMesh gl;
    size_t vertices = 0;
    size_t triangles = 0;
    const void* data = nullptr;
  };
  static void Upload(const render::Mesh& m, Entry& e);
  static void Free(Entry& e);
  /// Adds the coarser copies or the octant ranges when m is an unedited built-in shape.
  void AddStandIns(const render::Mesh& m, Entry& e);
  std::unordered_map<const render::Mesh*, Entry> entries_;
  std::unordered_map<int, Entry> coarse_;  // by shape * 100 + segments, kept for the cache's life
};

}  // namespace engine::gl
