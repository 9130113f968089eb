#pragma once
// Implemented: drawing the gathered mesh renderers for one camera. Opaque
// and alpha-tested queues are grouped by state and mesh (near ones first), each run of
// renderers sharing a mesh and a state being one instanced draw (a level of
// thousands of blocks is a handful of calls); transparent queues go by queue
// and then back to front, runs of neighbours sharing a mesh and state again
// one draw. Lit materials get one directional light, a sky/ground ambient
// and a light distance haze. Renderers whose bounds lie outside the view are
// skipped; built-in curved shapes drawn small on screen use their coarser
// copies, and built-in cubes send only the three faces turned to the eye.
// The opaque queues are flushed in parts, so the rasteriser's threads shade
// while this thread sets up the rest. Missing: shadows, more lights, occlusion culling.
#include <string>
#include <vector>

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlProgram.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine::gl {

struct GlMesh;
struct GlScene;
struct MeshItem;

/// The camera a pass draws for.
struct GlView {
  Matrix4x4 viewProj;
  Vector3 eye;
  Vector3 forward;
  bool orthographic = false;
  /// Pixels on screen of one world unit at distance 1 (perspective) or anywhere (orthographic).
  float pixelsPerUnit = 1.0f;
  int cullingMask = -1;
};

/// The light and sky every lit draw shares.
struct GlLighting {
  Vector3 direction{-0.35f, -0.8f, 0.45f};  // towards which the light shines
  Vector3 color{0.85f, 0.82f, 0.75f};
  Vector3 ambientSky{0.45f, 0.50f, 0.58f};
  Vector3 ambientGround{0.30f, 0.27f, 0.24f};
  Vector3 zenith{0.30f, 0.50f, 0.80f};
  Vector3 horizon{0.75f, 0.82f, 0.88f};
  Vector3 ground{0.42f, 0.40f, 0.36f};
  float hazeDistance = 120.0f;
};

class GlMeshPass {
 public:
  /// Builds the programs; whiteTexture is what untextured materials sample (they skip the fetch).
  bool Init(unsigned whiteTexture, std::string& error);
  ~GlMeshPass();

  /// Below these radii on screen (pixels) a built-in curved shape draws its
  /// coarse, then its coarsest copy: where their facets are under a pixel or two deep.
  static constexpr float kCoarseBelowPixels = 48.0f;
  static constexpr float kCoarsestBelowPixels = 8.0f;
  /// The opaque queues are flushed to the driver after every run that brings
  /// this many triangles since the last flush.
  static constexpr long long kFlushEveryTriangles = 1500;

  /// Draws the renderers on the view's layers, the opaque queues (transparent: false)
  /// or the transparent ones (true). Depth test on; blending per state.
  void Draw(const GlScene& scene, const GlView& view, const GlLighting& light, bool transparent, GlFrameStats& stats);

 private:
  // Four variants, with and without a texture fetch and alpha test: the
  // alpha-tested ones may discard, the others let the rasteriser reject
  // hidden fragments before shading them.
  struct Variant {
    GlProgram program;
    int uViewProj = -1, uTex = -1, uLit = -1, uPremultiply = -1, uCutoff = -1, uLightDir = -1, uLightColor = -1,
        uAmbientSky = -1, uAmbientGround = -1, uEye = -1, uFogColor = -1, uFogDistance = -1;
    bool Build(bool alphaTest, bool textured, std::string& error);
    void SetFrame(const Matrix4x4& viewProj, Vector3 eye, const GlLighting& light) const;
  };
  // One renderer as this view draws it: which copy of its mesh and which
  // part (-1 the whole mesh, 0-7 a cube's octant).
  struct Pick {
    const MeshItem* item;
    const GlMesh* mesh;
    int part;
    float distanceSq;
  };
  Pick Choose(const MeshItem& it, const GlView& view) const;
  void DrawRun(const Pick& first, size_t start, size_t count, GlFrameStats& stats);
  Variant variants_[4];  // index: alpha test * 2 + textured
  const Variant* current_ = nullptr;
  unsigned white_ = 0;
  unsigned instances_ = 0;
  size_t capacity_ = 0;  // bytes allocated for the instance buffer
  std::vector<Pick> order_;
  std::vector<float> data_;
};

}  // namespace engine::gl
