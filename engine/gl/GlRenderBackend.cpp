#include "engine/gl/GlRenderBackend.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <epoxy/gl.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gl/GlCanvasPass.h"
#include "engine/gl/GlFontLibrary.h"
#include "engine/gl/GlLines.h"
#include "engine/gl/GlMaterialCache.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlParticles.h"
#include "engine/gl/GlQuadBatch.h"
#include "engine/gl/GlScene.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine::gl {

namespace {
// Depth and stencil share one buffer: clearing depth alone makes the software
// rasteriser keep every pixel's stencil bits, a read-modify-write per pixel
// that cost a seventh of a frame. Nothing uses stencil, so both are cleared.
constexpr GLbitfield kDepthBits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

enum class EyeRole { Centre, Left, Right };

EyeRole RoleOf(const render::Camera* c) {
  const std::string& n = c->gameObject()->name();
  if (n.find("Left") != std::string::npos) return EyeRole::Left;
  if (n.find("Right") != std::string::npos) return EyeRole::Right;
  return EyeRole::Centre;
}

// A soft round dot: the default look of a particle.
unsigned MakeDot() {
  constexpr int n = 32;
  unsigned char px[n * n];
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      px[y * n + x] = static_cast<unsigned char>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255.0f);
    }
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}
}  // namespace

GlRenderBackend::GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
  std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
  if (!b->Init(error)) return nullptr;
  return b;
}

bool GlRenderBackend::Init(std::string& error) {
  // The software rasteriser allocates its vertex buffers per draw, megabytes a
  // frame; letting the allocator keep freed memory instead of returning it to
  // the system each time saves the page faults of taking it back every frame.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver gives " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  meshes_ = std::make_unique<GlMeshCache>();
  materials_ = std::make_unique<GlMaterialCache>();
  textures_ = std::make_unique<GlTextureCache>();
  fonts_ = std::make_unique<GlFontLibrary>();
  quads_ = std::make_unique<GlQuadBatch>();
  particles_ = std::make_unique<GlParticles>();
  scene_ = std::make_unique<GlScene>();
  if (!quads_->Init(error) || !meshPass_.Init(textures_->white(), error) || !sky_.Init(error)) return false;
  canvases_ = std::make_unique<GlCanvasPass>(*quads_, *textures_, *fonts_);
  dot_ = MakeDot();
  // Front faces are clockwise as the camera sees them (left-handed world, see Mesh).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  return true;
}

GlRenderBackend::~GlRenderBackend() {
  GlTextureCache::Free(centre_);
  GlTextureCache::Free(left_);
  GlTextureCache::Free(right_);
  if (dot_) glDeleteTextures(1, &dot_);
  canvases_.reset();
}

void GlRenderBackend::DrawFrame(const render::RenderSystem& state) {
  stats_ = {};
  canvases_->SetStats(&stats_);
  World* world = World::CurrentOrNull();
  if (!world) return;
  auto t0 = std::chrono::steady_clock::now();
  scene_->Gather(*world, *meshes_, *materials_, *textures_);
  stats_.gatherMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  particles_->Simulate(scene_->particles, Time::DeltaTime());
  std::vector<render::Camera*> cams = state.CamerasByDepth();
  std::vector<render::Camera*> centre, left, right;
  for (render::Camera* c : cams) {
    if (c->targetTexture) {
      const GlTarget& t = textures_->Target(c->targetTexture);
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      DrawCamera(*c, t.width, t.height);
      textures_->Publish(t);
      continue;
    }
    EyeRole r = RoleOf(c);
    (r == EyeRole::Left ? left : r == EyeRole::Right ? right : centre).push_back(c);
  }
  if (centre.empty()) centre = !left.empty() ? left : right;
  DrawEye(centre_, centre);
  if (layout_ == EyeLayout::SideBySide) {
    DrawEye(left_, left.empty() ? centre : left);
    DrawEye(right_, right.empty() ? centre : right);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  meshes_->Collect();
  materials_->Collect();
  textures_->Collect();
  stats_.drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void GlRenderBackend::DrawEye(GlTarget& target, const std::vector<render::Camera*>& cams) {
  int w = render::Screen::width(), h = render::Screen::height();
  if (target.width != w || target.height != h) GlTextureCache::Resize(target, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | kDepthBits);
  for (render::Camera* c : cams) DrawCamera(*c, w, h);
  glViewport(0, 0, w, h);
  canvases_->DrawScreen(scene_->canvases, w, h);
}

void GlRenderBackend::DrawCamera(const render::Camera& cam, int tw, int th) {
  ++stats_.cameras;
  Rect px = cam.pixelRect();
  int x = int(std::lround(px.x)), y = int(std::lround(px.y));
  int w = std::max(1, int(std::lround(px.width))), h = std::max(1, int(std::lround(px.height)));
  (void)tw;
  (void)th;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case render::CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | kDepthBits);
      break;
    case render::CameraClearFlags::Skybox:
      // The sky is drawn after the opaque meshes, where they left the far plane.
      glClear(kDepthBits);
      break;
    case render::CameraClearFlags::Depth:
      glClear(kDepthBits);
      break;
    case render::CameraClearFlags::Nothing:
      break;
  }
  Transform* t = cam.transform();
  Vector3 eye = t->position();
  int mask = cam.cullingMask;
  GlView view;
  view.viewProj = viewProj;
  view.eye = eye;
  view.forward = t->forward();
  Matrix4x4 proj = cam.projectionMatrix();
  // Column-major: a perspective matrix puts -z into w, an orthographic one keeps w = 1.
  view.orthographic = proj.m[11] == 0.0f;
  view.pixelsPerUnit = std::abs(proj.m[5]) * float(h) * 0.5f;
  view.cullingMask = mask;
  meshPass_.Draw(*scene_, view, lighting_, false, stats_);
  // The software rasteriser shades a scene only once it is flushed: handing
  // it the opaque meshes now (and the sky after them) lets its threads shade
  // them while this thread sets up what is drawn next.
  glFlush();
  if (cam.clearFlags == render::CameraClearFlags::Skybox) {
    sky_.Draw(viewProj, lighting_, stats_);
    glFlush();
  }
  meshPass_.Draw(*scene_, view, lighting_, true, stats_);
  // Lines, particles and texts blend over what is there and write no depth.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  quads_->Begin(viewProj, &stats_);
  DrawLines(scene_->lines, mask, eye, *quads_, textures_->white());
  particles_->Draw(scene_->particles, mask, t->right(), t->up(), *quads_, *textures_, dot_);
  DrawTextMeshes(scene_->texts, mask, *fonts_, *quads_);
  canvases_->DrawWorld(scene_->canvases, mask, viewProj);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::Present(int width, int height) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  auto blit = [](const GlTarget& t, int x0, int x1, int h) {
    if (!t.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glBlitFramebuffer(0, 0, t.width, t.height, x0, 0, x1, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  };
  if (layout_ == EyeLayout::SideBySide) {
    blit(left_, 0, width / 2, height);
    blit(right_, width / 2, width, height);
  } else {
    blit(centre_, 0, width, height);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

render::Image GlRenderBackend::ReadCentreEye() const {
  render::Image img;
  if (!centre_.fbo) return img;
  img.width = centre_.width;
  img.height = centre_.height;
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, centre_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The view is opaque: alpha carries the cameras' clear alpha, which a picture does not want.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

int GlRenderBackend::ParticleCount(const render::ParticleSystem* ps) const { return particles_->Count(ps); }

}  // namespace engine::gl
