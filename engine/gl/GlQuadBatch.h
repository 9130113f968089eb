#pragma once
// Implemented: streamed, coloured, textured triangles (lines, particles,
// text, interface quads) gathered and drawn in as few calls as their
// textures allow, in the order given. Missing: index reuse across frames.
#include <vector>

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::gl {

struct QuadVertex {
  float x, y, z, u, v, r, g, b, a;
};

class GlQuadBatch {
 public:
  /// Builds the program and buffers; false with error. Needs a current context.
  bool Init(std::string& error);
  ~GlQuadBatch();

  /// Starts a run of draws with one transform; blending is on, depth as the caller set it.
  void Begin(const Matrix4x4& mvp, GlFrameStats* stats);
  /// Adds a quad (corners in order: bottom-left, top-left, top-right, bottom-right)
  /// with texture coordinates (uv0 lower-left, uv1 upper-right). alphaTex: the
  /// texture is a one-channel coverage map.
  void Quad(unsigned texture, bool alphaTex, const Vector3 c[4], Vector2 uv0, Vector2 uv1, Color color);
  /// The same with a colour per corner.
  void Quad(unsigned texture, bool alphaTex, const Vector3 c[4], Vector2 uv0, Vector2 uv1, const Color colors[4]);
  /// Draws what was added.
  void Flush();

 private:
  GlProgram program_;
  int uMvp_ = -1, uTex_ = -1, uAlphaTex_ = -1;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned texture_ = 0;
  bool alphaTex_ = false;
  std::vector<QuadVertex> verts_;
  GlFrameStats* stats_ = nullptr;
};

}  // namespace engine::gl
