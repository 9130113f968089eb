/*
 * Collects quads as plain triangles on the CPU and sends them in one draw for each stretch sharing
 * a texture and texture kind. Begin sets the transform, Quad appends and flushes by itself when
 * the texture changes, and a final Flush is needed to draw the rest. Submission order is kept,
 * which blending depends on.
 */
#include "engine/gl/GlQuadBatch.h"

#include <epoxy/gl.h>

#include "engine/gl/GlShaderSources.h"

namespace engine::gl {

bool GlQuadBatch::Init(std::string& error) {
  if (!program_.Build(sources::kQuadVertex, sources::kQuadFragment, error)) return false;
  uMvp_ = program_.Uniform("uMvp");
  uTex_ = program_.Uniform("uTex");
  uAlphaTex_ = program_.Uniform("uAlphaTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Each vertex is nine tightly packed floats: position at 0, texture coordinates after 3, colour
  // after 5. The offsets below must follow any change to QuadVertex.
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

GlQuadBatch::~GlQuadBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void GlQuadBatch::Begin(const Matrix4x4& mvp, GlFrameStats* stats) {
  // Quads still waiting belong to the previous transform and counters, so they are drawn before
  // either is replaced.
  Flush();
  stats_ = stats;
  program_.Use();
  glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.m);
  glUniform1i(uTex_, 0);
}

void GlQuadBatch::Quad(unsigned texture, bool alphaTex, const Vector3 c[4], Vector2 uv0, Vector2 uv1, Color color) {
  const Color cs[4] = {color, color, color, color};
  Quad(texture, alphaTex, c, uv0, uv1, cs);
}

void GlQuadBatch::Quad(unsigned texture, bool alphaTex, const Vector3 c[4], Vector2 uv0, Vector2 uv1,
                       const Color colors[4]) {
  // One draw has one texture and one uAlphaTex value, so waiting quads go out before these change.
  if (texture != texture_ || alphaTex != alphaTex_) {
    Flush();
    texture_ = texture;
    alphaTex_ = alphaTex;
  }
  const Vector2 uv[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
  auto v = [&](int i) {
    return QuadVertex{c[i].x, c[i].y, c[i].z, uv[i].x, uv[i].y, colors[i].r, colors[i].g, colors[i].b, colors[i].a};
  };
  // Two triangles share the diagonal from corner 0 to corner 2, six vertices per quad.
  for (int i : {0, 1, 2, 0, 2, 3}) verts_.push_back(v(i));
}

void GlQuadBatch::Flush() {
  if (verts_.empty()) return;
  // Program, texture and buffers are bound again because other drawing may have happened since
  // Begin.
  program_.Use();
  glUniform1i(uAlphaTex_, alphaTex_ ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts_.size() * sizeof(QuadVertex)), verts_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts_.size()));
  glBindVertexArray(0);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += static_cast<long long>(verts_.size() / 3);
  }
  // Clearing keeps the vector's capacity, so later batches seldom need to allocate.
  verts_.clear();
}

}  // namespace engine::gl
