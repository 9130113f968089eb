#pragma once
// Implemented: drawing the gathered mesh renderers for one camera. Opaque
// and alpha-tested queues are grouped by state and mesh, each run of
// renderers sharing a mesh and a state being one instanced draw (a level of
// thousands of blocks is a handful of calls); transparent queues go by queue
// and then back to front, runs of neighbours sharing a mesh and state again
// one draw. Lit materials get one directional light, a sky/ground ambient
// and a light distance haze. Missing: shadows, more lights.
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/gl/GlFrameStats.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::render::gl {

struct GlScene;
struct MeshItem;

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
  bool Init(std::string& error);
  ~GlMeshPass();

  /// Draws the renderers on layers in cullingMask, opaque queues first (transparent: false)
  /// or the transparent ones (true). Depth test on; blending per state.
  void Draw(const GlScene& scene, int cullingMask, const Matrix4x4& viewProj, Vector3 eye, const GlLighting& light,
            bool transparent, GlFrameStats& stats);

 private:
  void DrawRun(const MeshItem& first, size_t start, size_t count, GlFrameStats& stats);
  GlProgram program_;
  int uViewProj_ = -1, uTex_ = -1, uLit_ = -1, uPremultiply_ = -1, uCutoff_ = -1, uLightDir_ = -1,
      uLightColor_ = -1, uAmbientSky_ = -1, uAmbientGround_ = -1, uEye_ = -1, uFogColor_ = -1, uFogDistance_ = -1;
  unsigned instances_ = 0;
  std::vector<const MeshItem*> order_;
  std::vector<float> data_;
};

}  // namespace engine::render::gl
