#pragma once
// Implemented: the sky of a camera that clears to Skybox: a gradient from
// the horizon's colour to the zenith's above the horizon and a quick fade to
// the ground's colour below it, by view direction. Drawn after the opaque
// meshes at the far plane, so only the pixels they left uncovered are shaded.
// The gradient is worked out at the corners of a grid over the view and
// blended across each cell, as the software rasteriser's per-pixel power
// function cost a quarter of a sparse frame. Missing: sky textures (cube
// maps), sun disc, clouds.
#include <string>

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlProgram.h"
#include "engine/math/Matrix4x4.h"

namespace engine::gl {

struct GlLighting;

class GlSky {
 public:
  GlSky() = default;
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  /// Cells across and down the view: fine enough that the horizon's fade looks smooth.
  static constexpr int kColumns = 16;
  static constexpr int kRows = 36;

  /// Builds the program and the grid; false with the driver's log. Needs a current context.
  bool Init(std::string& error);
  /// Draws the sky for a view (depth test, no depth writes, no blending); restores depth state.
  void Draw(const Matrix4x4& viewProj, const GlLighting& light, GlFrameStats& stats);

 private:
  GlProgram program_;
  int uInv_ = -1, uZenith_ = -1, uHorizon_ = -1, uGround_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int indexCount_ = 0;
};

}  // namespace engine::gl
