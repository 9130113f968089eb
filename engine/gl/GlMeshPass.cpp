#include "engine/gl/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <epoxy/gl.h>

#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlScene.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/math/Vector4.h"

namespace engine::gl {

namespace {
constexpr int kFloatsPerInstance = 28;  // matrix, colour, uv scale+offset, emission

// The six planes (left, right, bottom, top, near, far) of a projection x view
// matrix, each as (normal, distance) with the inside positive.
void FrustumPlanes(const Matrix4x4& m, Vector4 out[6]) {
  auto row = [&m](int r) { return Vector4(m.m[r], m.m[4 + r], m.m[8 + r], m.m[12 + r]); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  out[0] = r3 + r0;
  out[1] = r3 - r0;
  out[2] = r3 + r1;
  out[3] = r3 - r1;
  out[4] = r3 + r2;
  out[5] = r3 - r2;
  for (int i = 0; i < 6; ++i) {
    float len = Vector3(out[i].x, out[i].y, out[i].z).magnitude();
    if (len > 0) out[i] = out[i] * (1.0f / len);
  }
}

bool InFrustum(const Vector4 planes[6], Vector3 c, float radius) {
  for (int i = 0; i < 6; ++i)
    if (planes[i].x * c.x + planes[i].y * c.y + planes[i].z * c.z + planes[i].w < -radius) return false;
  return true;
}

float DistanceSq(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The octant of a cube's local axes the direction d points into (bit k: the +
// side of axis k), or -1 when the model matrix is mirrored or sheared: there
// the signs of d against its columns do not tell which faces show.
int Octant(const Matrix4x4& m, Vector3 d) {
  Vector3 c[3];
  for (int k = 0; k < 3; ++k) c[k] = Vector3(m.m[4 * k], m.m[4 * k + 1], m.m[4 * k + 2]);
  float l0 = c[0].sqrMagnitude(), l1 = c[1].sqrMagnitude(), l2 = c[2].sqrMagnitude();
  constexpr float kSkew = 1e-4f;  // squared cosine between columns still taken as square
  auto square = [](Vector3 a, Vector3 b, float la, float lb) {
    float ab = Vector3::Dot(a, b);
    return ab * ab <= kSkew * la * lb;
  };
  if (!square(c[0], c[1], l0, l1) || !square(c[1], c[2], l1, l2) || !square(c[0], c[2], l0, l2)) return -1;
  if (Vector3::Dot(Vector3::Cross(c[0], c[1]), c[2]) <= 0) return -1;
  int o = 0;
  for (int k = 0; k < 3; ++k)
    if (Vector3::Dot(d, c[k]) > 0) o |= 1 << k;
  return o;
}
}  // namespace

bool GlMeshPass::Variant::Build(bool alphaTest, bool textured, std::string& error) {
  std::string fragment = std::string("#version 330 core\n") + (alphaTest ? "#define ALPHA_TEST 1\n" : "") +
                         (textured ? "#define TEXTURED 1\n" : "") + sources::kMeshFragment;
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

bool GlMeshPass::Init(unsigned whiteTexture, std::string& error) {
  white_ = whiteTexture;
  for (int i = 0; i < 4; ++i)
    if (!variants_[i].Build(i >= 2, (i & 1) != 0, error)) return false;
  glGenBuffers(1, &instances_);
  return true;
}

GlMeshPass::~GlMeshPass() {
  if (instances_) glDeleteBuffers(1, &instances_);
}

GlMeshPass::Pick GlMeshPass::Choose(const MeshItem& it, const GlView& view) const {
  Pick p{&it, it.mesh, -1, DistanceSq(it.centre, view.eye)};
  if (it.mesh->coarse[0]) {
    float px = view.orthographic ? it.radius * view.pixelsPerUnit
                                 : it.radius * view.pixelsPerUnit / std::sqrt(std::max(p.distanceSq, 1e-6f));
    if (px < kCoarsestBelowPixels)
      p.mesh = it.mesh->coarse[1];
    else if (px < kCoarseBelowPixels)
      p.mesh = it.mesh->coarse[0];
  } else if (it.mesh->octantFirst >= 0) {
    // The faces turned away are culled anyway: not sending them saves their
    // vertices, the bulk of a level of blocks, on the driver's thread.
    p.part = Octant(it.model, view.orthographic ? -view.forward : view.eye - it.centre);
  }
  return p;
}

void GlMeshPass::Draw(const GlScene& scene, const GlView& view, const GlLighting& light, bool transparent,
                      GlFrameStats& stats) {
  order_.clear();
  Vector4 planes[6];
  FrustumPlanes(view.viewProj, planes);
  for (const MeshItem& it : scene.meshes) {
    if (it.state.transparent() != transparent) continue;
    if (it.layer >= 0 && it.layer < 32 && !(view.cullingMask & (1 << it.layer))) continue;
    if (!InFrustum(planes, it.centre, it.radius)) continue;
    order_.push_back(Choose(it, view));
  }
  if (order_.empty()) return;
  if (!transparent) {
    // Within a run, near instances first: hidden fragments behind them are then
    // rejected by the depth test before they are shaded.
    std::sort(order_.begin(), order_.end(), [](const Pick& a, const Pick& b) {
      if (a.item->state.Key() != b.item->state.Key()) return a.item->state.Key() < b.item->state.Key();
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.part != b.part) return a.part < b.part;
      return a.distanceSq < b.distanceSq;
    });
  } else {
    std::stable_sort(order_.begin(), order_.end(), [](const Pick& a, const Pick& b) {
      if (a.item->state.queue != b.item->state.queue) return a.item->state.queue < b.item->state.queue;
      return a.distanceSq > b.distanceSq;
    });
  }
  data_.clear();
  data_.reserve(order_.size() * kFloatsPerInstance);
  for (const Pick& p : order_) {
    const MeshItem* it = p.item;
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
    capacity_ = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data_.data());
  for (const Variant& v : variants_) v.SetFrame(view.viewProj, view.eye, light);
  current_ = nullptr;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  auto sameRun = [](const Pick& a, const Pick& b) {
    return a.mesh == b.mesh && a.part == b.part && a.item->state.Key() == b.item->state.Key();
  };
  size_t start = 0;
  long long handedOver = stats.triangles;
  for (size_t i = 1; i <= order_.size(); ++i) {
    if (i == order_.size() || !sameRun(order_[start], order_[i])) {
      DrawRun(order_[start], start, i - start, stats);
      start = i;
      // The software rasteriser shades only what was flushed to it: handing
      // it the opaque meshes in parts lets its threads shade one part while
      // this thread sets up the next.
      if (!transparent && stats.triangles - handedOver >= kFlushEveryTriangles) {
        glFlush();
        handedOver = stats.triangles;
      }
    }
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
}

void GlMeshPass::DrawRun(const Pick& first, size_t start, size_t count, GlFrameStats& stats) {
  const GlDrawState& s = first.item->state;
  ApplyBlend(s);
  const Variant& v = variants_[(s.cutoff >= 0.0f ? 2 : 0) + (s.texture != white_ ? 1 : 0)];
  if (current_ != &v) {
    v.program.Use();
    current_ = &v;
  }
  glUniform1i(v.uLit, s.lit ? 1 : 0);
  glUniform1f(v.uPremultiply, s.premultiply ? 1.0f : 0.0f);
  glUniform1f(v.uCutoff, s.cutoff);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  const GlMesh& mesh = *first.mesh;
  glBindVertexArray(mesh.vao);
  // The instance attributes point at this run's part of the frame's one buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const GLsizei stride = kFloatsPerInstance * sizeof(float);
  size_t base = start * size_t(stride);
  for (int k = 0; k < 7; ++k) {
    glEnableVertexAttribArray(GLuint(3 + k));
    glVertexAttribPointer(GLuint(3 + k), 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + size_t(k) * 16));
    glVertexAttribDivisor(GLuint(3 + k), 1);
  }
  int indices = mesh.indexCount;
  size_t firstIndex = 0;
  if (first.part >= 0) {
    indices = GlMesh::kOctantIndices;
    firstIndex = size_t(mesh.octantFirst) + size_t(first.part) * GlMesh::kOctantIndices;
  }
  glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)), GLsizei(count));
  ++stats.drawCalls;
  stats.triangles += static_cast<long long>(indices / 3) * static_cast<long long>(count);
  stats.meshInstances += static_cast<int>(count);
}

}  // namespace engine::gl
