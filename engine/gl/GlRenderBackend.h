#pragma once
// Implemented: the OpenGL 3.3 core back end. Each frame it gathers the
// world's drawables once, advances the particle simulation, draws every
// camera with a target texture (by depth) into its render texture, then the
// eye view: the screen cameras, the left and right eye cameras (those whose
// object's name holds "Left" or "Right") apart from the others, each view
// covered by the screen-space canvases. The centre view is what a window
// shows and what screenshots read; side by side, the two eyes are drawn too.
// Cameras clear to their colour, to a sky gradient (Skybox, GlSky), depth
// only or not at all (depth and stencil always together: the rasteriser's
// depth-only clear of a packed buffer is slow). Needs a current context of
// its own for its whole life.
// Missing: multisampling, HDR, post effects other than the effect images.
#include <memory>
#include <string>

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlMeshPass.h"
#include "engine/gl/GlSky.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {
class Camera;
class ParticleSystem;
}  // namespace engine::render

namespace engine::gl {

class GlCanvasPass;
class GlFontLibrary;
class GlMaterialCache;
class GlMeshCache;
class GlParticles;
class GlQuadBatch;
struct GlScene;

enum class EyeLayout { Centre, SideBySide };

class GlRenderBackend : public render::RenderBackend {
 public:
  /// A back end on the current context; null with error when its programs do not build.
  static std::unique_ptr<GlRenderBackend> Create(std::string& error);
  ~GlRenderBackend() override;

  const char* name() const override { return "opengl"; }
  /// Phase Render: draws the frame into the eye views (nothing reaches a window until Present).
  void DrawFrame(const render::RenderSystem& state) override;

  /// Centre only, or both eyes as well (for a side-by-side mirror). Safe between frames.
  void SetEyeLayout(EyeLayout l) { layout_ = l; }
  EyeLayout eyeLayout() const { return layout_; }
  /// The light and sky of lit draws; safe between frames.
  GlLighting& lighting() { return lighting_; }

  /// Copies the last frame to the current default framebuffer of width x height:
  /// the centre view filling it, or the two eyes side by side.
  void Present(int width, int height);
  /// The centre view of the last frame, row 0 at the bottom.
  render::Image ReadCentreEye() const;
  /// What the last frame cost.
  const GlFrameStats& stats() const { return stats_; }
  /// Particles alive in a system (for tests and the report).
  int ParticleCount(const render::ParticleSystem* ps) const;

 private:
  GlRenderBackend();
  bool Init(std::string& error);
  void DrawCamera(const render::Camera& cam, int targetWidth, int targetHeight);
  void DrawEye(GlTarget& target, const std::vector<render::Camera*>& cams);

  EyeLayout layout_ = EyeLayout::Centre;
  GlLighting lighting_;
  GlFrameStats stats_;
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlMaterialCache> materials_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlFontLibrary> fonts_;
  std::unique_ptr<GlQuadBatch> quads_;
  std::unique_ptr<GlCanvasPass> canvases_;
  std::unique_ptr<GlParticles> particles_;
  std::unique_ptr<GlScene> scene_;
  GlMeshPass meshPass_;
  GlSky sky_;
  unsigned dot_ = 0;
  GlTarget centre_, left_, right_;
};

}  // namespace engine::gl
