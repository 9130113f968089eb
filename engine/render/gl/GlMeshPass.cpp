/*
 * Draws the scene's meshes with instancing, one half (opaque or transparent) per Draw call. Draw
 * filters the items, sorts them, writes their per-instance data into one buffer in that order,
 * then cuts the order into runs of equal mesh and state, and DrawRun issues one GL call for each
 * run. The position of an item in order_ is therefore also its position in the buffer. Init must
 * succeed before the first Draw, and GL calls need the context current throughout.
 */
#include "engine/render/gl/GlMeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/math/Vector4.h"

#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlScene.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::render::gl {

namespace {
constexpr int kFloatsPerInstance = 28;  // matrix, colour, uv scale+offset, emission

// Colour, texture scale and offset, and emission are not compared: they travel per instance, so
// items differing only in those share a draw. DrawRun takes the state from the first item, so
// Key() has to differ wherever a state field it reads differs.
bool SameRun(const MeshItem& a, const MeshItem& b) { return a.mesh == b.mesh && a.state.Key() == b.state.Key(); }

// The six planes (left, right, bottom, top, near, far) of a projection x view
// matrix, each as (normal, distance) with the inside positive.
void FrustumPlanes(const Matrix4x4& m, Vector4 out[6]) {
  // Elements are stored column by column, so a row takes every fourth one.
  auto row = [&m](int r) { return Vector4(m.m[r], m.m[4 + r], m.m[8 + r], m.m[12 + r]); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z. The left side, w
  // + x >= 0, is row 3 plus row 0 applied to the point; the other planes follow the same way.
  out[0] = r3 + r0;
  out[1] = r3 - r0;
  out[2] = r3 + r1;
  out[3] = r3 - r1;
  out[4] = r3 + r2;
  out[5] = r3 - r2;
  // With unit normals the plane equation yields a true distance, which InFrustum can compare with
  // a radius.
  for (int i = 0; i < 6; ++i) {
    float len = Vector3(out[i].x, out[i].y, out[i].z).magnitude();
    if (len > 0) out[i] = out[i] * (1.0f / len);
  }
}

// Rejects a sphere only when it lies wholly behind one plane: at radius 2 a distance of -3 is out,
// -1 stays. Near a corner a sphere outside the view can still pass, which costs a draw but loses
// nothing.
bool InFrustum(const Vector4 planes[6], Vector3 c, float radius) {
  for (int i = 0; i < 6; ++i)
    if (planes[i].x * c.x + planes[i].y * c.y + planes[i].z * c.z + planes[i].w < -radius) return false;
  return true;
}

float DistanceSq(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

bool GlMeshPass::Variant::Build(bool alphaTest, std::string& error) {
  // GLSL wants #version ahead of everything else, so the define goes between it and the shared
  // source.
  std::string fragment = std::string("#version 330 core\n") + (alphaTest ? "#define ALPHA_TEST 1\n" : "") +
                         sources::kMeshFragment;
  if (!program.Build(sources::kMeshVertex, fragment.c_str(), error)) return false;
  uViewProj = program.Uniform("uViewProj");
  uTex = program.Uniform("uTex");
  uLit = program.Uniform("uLit");
  uPremultiply = program.Uniform("uPremultiply");
  uCutoff = program.Uniform("uCutoff");
  uLightDir = program.Uniform("uLightDir");
  uLightColor = program.Uniform("uLightColor");
  uAmbientSky = program.Uniform("uAmbientSky");
  uAmbientGround = program.Uniform("uAmbientGround");
  uEye = program.Uniform("uEye");
  uFogColor = program.Uniform("uFogColor");
  uFogDistance = program.Uniform("uFogDistance");
  return true;
}

// Uniforms belong to a program, so each variant needs its own copy of the frame's values, and the
// program must be in use while they are set.
void GlMeshPass::Variant::SetFrame(const Matrix4x4& viewProj, Vector3 eye, const GlLighting& light) const {
  program.Use();
  glUniformMatrix4fv(uViewProj, 1, GL_FALSE, viewProj.m);
  glUniform1i(uTex, 0);
  Vector3 ld = light.direction.normalized();
  glUniform3f(uLightDir, ld.x, ld.y, ld.z);
  glUniform3f(uLightColor, light.color.x, light.color.y, light.color.z);
  glUniform3f(uAmbientSky, light.ambientSky.x, light.ambientSky.y, light.ambientSky.z);
  glUniform3f(uAmbientGround, light.ambientGround.x, light.ambientGround.y, light.ambientGround.z);
  glUniform3f(uEye, eye.x, eye.y, eye.z);
  glUniform3f(uFogColor, light.horizon.x, light.horizon.y, light.horizon.z);
  glUniform1f(uFogDistance, light.hazeDistance);
}

bool GlMeshPass::Init(std::string& error) {
  // The buffer is made only once both variants have built; the first failure leaves its message in
  // error.
  if (!plain_.Build(false, error) || !alphaTest_.Build(true, error)) return false;
  glGenBuffers(1, &instances_);
  return true;
}

GlMeshPass::~GlMeshPass() {
  if (instances_) glDeleteBuffers(1, &instances_);
}

void GlMeshPass::Draw(const GlScene& scene, int cullingMask, const Matrix4x4& viewProj, Vector3 eye,
                      const GlLighting& light, bool transparent, GlFrameStats& stats) {
  order_.clear();
  Vector4 planes[6];
  FrustumPlanes(viewProj, planes);
  for (const MeshItem& it : scene.meshes) {
    if (it.state.transparent() != transparent) continue;
    // A layer outside 0 to 31 has no bit in the mask, so it skips the test and is drawn; shifting
    // by it would be undefined. Layer 5 needs mask bit 32.
    if (it.layer >= 0 && it.layer < 32 && !(cullingMask & (1 << it.layer))) continue;
    if (!InFrustum(planes, it.centre, it.radius)) continue;
    order_.push_back(&it);
  }
  if (order_.empty()) return;
  if (!transparent) {
    // Within a run, near instances first: hidden fragments behind them are then
    // rejected by the depth test before they are shaded.
    std::sort(order_.begin(), order_.end(), [eye](const MeshItem* a, const MeshItem* b) {
      if (a->state.Key() != b->state.Key()) return a->state.Key() < b->state.Key();
      if (a->mesh != b->mesh) return a->mesh < b->mesh;
      return DistanceSq(a->centre, eye) < DistanceSq(b->centre, eye);
    });
  } else {
    // Blending needs far items drawn first within a queue. The stable sort keeps scene order for
    // equal distances, so such items do not swap from frame to frame. Runs form only between
    // neighbours here: A, B, A takes three draws.
    std::stable_sort(order_.begin(), order_.end(), [eye](const MeshItem* a, const MeshItem* b) {
      if (a->state.queue != b->state.queue) return a->state.queue < b->state.queue;
      return DistanceSq(a->centre, eye) > DistanceSq(b->centre, eye);
    });
  }
  data_.clear();
  data_.reserve(order_.size() * kFloatsPerInstance);
  for (const MeshItem* it : order_) {
    // 16 matrix floats plus 12 below make the 28 of kFloatsPerInstance; the order must match the
    // attributes set in DrawRun.
    data_.insert(data_.end(), it->model.m, it->model.m + 16);
    const auto& v = it->values;
    data_.insert(data_.end(), {v.color.r, v.color.g, v.color.b, v.color.a, v.uvScale.x, v.uvScale.y, v.uvOffset.x,
                               v.uvOffset.y, v.emission.r, v.emission.g, v.emission.b, v.emission.a});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  size_t bytes = data_.size() * sizeof(float);
  // The buffer keeps its size between frames: allocating it anew each frame
  // costs the driver more than the copy.
  if (bytes > capacity_) {
    // Half as much again leaves room to grow: 100 items need 11200 bytes and get 16800, enough for
    // 150.
    capacity_ = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data_.data());
  plain_.SetFrame(viewProj, eye, light);
  alphaTest_.SetFrame(viewProj, eye, light);
  // SetFrame has just switched programs, so the first run must select its own.
  current_ = nullptr;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  size_t start = 0;
  // Going one step past the end closes the last run. For A, A, B it draws start 0 count 2 at i =
  // 2, then start 2 count 1 at i = 3.
  for (size_t i = 1; i <= order_.size(); ++i) {
    if (i == order_.size() || !SameRun(*order_[start], *order_[i])) {
      DrawRun(*order_[start], start, i - start, stats);
      start = i;
    }
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  // glClear obeys the depth mask, so leaving it off would stop a later depth clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlMeshPass::DrawRun(const MeshItem& first, size_t start, size_t count, GlFrameStats& stats) {
  const GlDrawState& s = first.state;
  ApplyBlend(s);
  // A negative cutoff means no alpha test; 0 still selects the testing variant.
  const Variant& v = s.cutoff >= 0.0f ? alphaTest_ : plain_;
  if (current_ != &v) {
    v.program.Use();
    current_ = &v;
  }
  glUniform1i(v.uLit, s.lit ? 1 : 0);
  glUniform1i(v.uPremultiply, s.premultiply ? 1 : 0);
  glUniform1f(v.uCutoff, s.cutoff);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  glBindVertexArray(first.mesh->vao);
  // The instance attributes point at this run's part of the frame's one buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const GLsizei stride = kFloatsPerInstance * sizeof(float);
  // Byte offset of the run's first instance: start 3 gives 3 * 112 = 336. The pointers are set
  // again for each run because the vertex array remembers those of its previous draw.
  size_t base = start * size_t(stride);
  // Seven groups of four floats fill locations 3 to 9, after the mesh's own 0 to 2: four for the
  // matrix columns, then colour, texture scale and offset, and emission.
  for (int k = 0; k < 7; ++k) {
    glEnableVertexAttribArray(GLuint(3 + k));
    glVertexAttribPointer(GLuint(3 + k), 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + size_t(k) * 16));
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(GLuint(3 + k), 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
  ++stats.drawCalls;
  // Widened before multiplying so that large counts do not overflow int; 36 indices and 10
  // instances add 120.
  stats.triangles += static_cast<long long>(first.mesh->indexCount / 3) * static_cast<long long>(count);
  stats.meshInstances += static_cast<int>(count);
}

}  // namespace engine::render::gl
