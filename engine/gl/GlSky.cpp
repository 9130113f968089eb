/*
 * Draws a gradient sky as a fixed grid of triangles that covers the whole view. Init builds the
 * program and uploads the grid once; Draw then only sets the inverse view-projection and the
 * colours, and the vertex shader turns each corner into a view direction. Init must have succeeded
 * before Draw, and both, like the destructor, need the context current.
 */
#include "engine/gl/GlSky.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <vector>

#include "engine/gl/GlMeshPass.h"
#include "engine/gl/GlShaderSources.h"

namespace engine::gl {

GlSky::~GlSky() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool GlSky::Init(std::string& error) {
  if (!program_.Build(sources::kSkyVertex, sources::kSkyFragment, error)) return false;
  uInv_ = program_.Uniform("uInvViewProj");
  uZenith_ = program_.Uniform("uZenith");
  uHorizon_ = program_.Uniform("uHorizon");
  uGround_ = program_.Uniform("uGround");
  // The grid's corners in normalised device coordinates, row by row from the bottom.
  std::vector<float> corners;
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kColumns; ++c)
      corners.insert(corners.end(), {-1.0f + 2.0f * float(c) / kColumns, -1.0f + 2.0f * float(r) / kRows});
  std::vector<uint32_t> idx;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // a and b are a cell's lower corners, d and e the ones above them. With 17 corners to a row,
      // the cell at r = 1, c = 2 has a = 19, b = 20, d = 36, e = 37.
      uint32_t a = uint32_t(r * (kColumns + 1) + c), b = a + 1, d = a + uint32_t(kColumns + 1), e = d + 1;
      idx.insert(idx.end(), {a, d, b, b, d, e});
    }
  indexCount_ = int(idx.size());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first; Draw then needs to bind only
  // the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void GlSky::Draw(const Matrix4x4& viewProj, const GlLighting& l, GlFrameStats& stats) {
  glEnable(GL_DEPTH_TEST);
  // The shader puts the sky at depth 1, the same as a buffer cleared to 1, so GL_LESS would reject
  // it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  // Whichever way the grid is wound on screen, it must not be culled.
  glDisable(GL_CULL_FACE);
  program_.Use();
  Matrix4x4 inv = viewProj.inverse();
  glUniformMatrix4fv(uInv_, 1, GL_FALSE, inv.m);
  glUniform3f(uZenith_, l.zenith.x, l.zenith.y, l.zenith.z);
  glUniform3f(uHorizon_, l.horizon.x, l.horizon.y, l.horizon.z);
  glUniform3f(uGround_, l.ground.x, l.ground.y, l.ground.z);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask, so leaving it off would stop a later depth clear from working.
  // Blending and culling stay disabled on return.
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  stats.triangles += indexCount_ / 3;
}

}  // namespace engine::gl
