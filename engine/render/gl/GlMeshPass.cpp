#include "engine/render/gl/GlMeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlScene.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::render::gl {

namespace {
constexpr int kFloatsPerInstance = 28;  // matrix, colour, uv scale+offset, emission

bool SameRun(const MeshItem& a, const MeshItem& b) { return a.mesh == b.mesh && a.state.Key() == b.state.Key(); }

float DistanceSq(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

bool GlMeshPass::Init(std::string& error) {
  if (!program_.Build(sources::kMeshVertex, sources::kMeshFragment, error)) return false;
  uViewProj_ = program_.Uniform("uViewProj");
  uTex_ = program_.Uniform("uTex");
  uLit_ = program_.Uniform("uLit");
  uPremultiply_ = program_.Uniform("uPremultiply");
  uCutoff_ = program_.Uniform("uCutoff");
  uLightDir_ = program_.Uniform("uLightDir");
  uLightColor_ = program_.Uniform("uLightColor");
  uAmbientSky_ = program_.Uniform("uAmbientSky");
  uAmbientGround_ = program_.Uniform("uAmbientGround");
  uEye_ = program_.Uniform("uEye");
  uFogColor_ = program_.Uniform("uFogColor");
  uFogDistance_ = program_.Uniform("uFogDistance");
  glGenBuffers(1, &instances_);
  return true;
}

GlMeshPass::~GlMeshPass() {
  if (instances_) glDeleteBuffers(1, &instances_);
}

void GlMeshPass::Draw(const GlScene& scene, int cullingMask, const Matrix4x4& viewProj, Vector3 eye,
                      const GlLighting& light, bool transparent, GlFrameStats& stats) {
  order_.clear();
  for (const MeshItem& it : scene.meshes) {
    if (it.state.transparent() != transparent) continue;
    if (it.layer >= 0 && it.layer < 32 && !(cullingMask & (1 << it.layer))) continue;
    order_.push_back(&it);
  }
  if (order_.empty()) return;
  if (!transparent) {
    std::stable_sort(order_.begin(), order_.end(), [](const MeshItem* a, const MeshItem* b) {
      if (a->state.Key() != b->state.Key()) return a->state.Key() < b->state.Key();
      return a->mesh < b->mesh;
    });
  } else {
    std::stable_sort(order_.begin(), order_.end(), [eye](const MeshItem* a, const MeshItem* b) {
      if (a->state.queue != b->state.queue) return a->state.queue < b->state.queue;
      return DistanceSq(a->centre, eye) > DistanceSq(b->centre, eye);
    });
  }
  data_.clear();
  data_.reserve(order_.size() * kFloatsPerInstance);
  for (const MeshItem* it : order_) {
    data_.insert(data_.end(), it->model.m, it->model.m + 16);
    const auto& v = it->values;
    data_.insert(data_.end(), {v.color.r, v.color.g, v.color.b, v.color.a, v.uvScale.x, v.uvScale.y, v.uvOffset.x,
                               v.uvOffset.y, v.emission.r, v.emission.g, v.emission.b, v.emission.a});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);

  program_.Use();
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
  glUniform1i(uTex_, 0);
  Vector3 ld = light.direction.normalized();
  glUniform3f(uLightDir_, ld.x, ld.y, ld.z);
  glUniform3f(uLightColor_, light.color.x, light.color.y, light.color.z);
  glUniform3f(uAmbientSky_, light.ambientSky.x, light.ambientSky.y, light.ambientSky.z);
  glUniform3f(uAmbientGround_, light.ambientGround.x, light.ambientGround.y, light.ambientGround.z);
  glUniform3f(uEye_, eye.x, eye.y, eye.z);
  glUniform3f(uFogColor_, light.horizon.x, light.horizon.y, light.horizon.z);
  glUniform1f(uFogDistance_, light.hazeDistance);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  size_t start = 0;
  for (size_t i = 1; i <= order_.size(); ++i) {
    if (i == order_.size() || !SameRun(*order_[start], *order_[i])) {
      DrawRun(*order_[start], start, i - start, stats);
      start = i;
    }
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlMeshPass::DrawRun(const MeshItem& first, size_t start, size_t count, GlFrameStats& stats) {
  const GlDrawState& s = first.state;
  ApplyBlend(s);
  glUniform1i(uLit_, s.lit ? 1 : 0);
  glUniform1i(uPremultiply_, s.premultiply ? 1 : 0);
  glUniform1f(uCutoff_, s.cutoff);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  glBindVertexArray(first.mesh->vao);
  // The instance attributes point at this run's part of the frame's one buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const GLsizei stride = kFloatsPerInstance * sizeof(float);
  size_t base = start * size_t(stride);
  for (int k = 0; k < 7; ++k) {
    glEnableVertexAttribArray(GLuint(3 + k));
    glVertexAttribPointer(GLuint(3 + k), 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + size_t(k) * 16));
    glVertexAttribDivisor(GLuint(3 + k), 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
  ++stats.drawCalls;
  stats.triangles += static_cast<long long>(first.mesh->indexCount / 3) * static_cast<long long>(count);
  stats.meshInstances += static_cast<int>(count);
}

}  // namespace engine::render::gl
