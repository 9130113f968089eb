#pragma once
// What draws the rendering state. The back end only reads the scene's
// cameras, renderers and materials; it changes none of them. The null back
// end, used by tests and headless runs, draws nothing.
#include <string>

namespace engine::render {

class RenderSystem;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// For the information line that says which back end runs.
  virtual const char* name() const = 0;
  /// Phase Render: draws one frame from the state (cameras in depth order).
  virtual void DrawFrame(const RenderSystem& state) = 0;
};

/// Draws nothing; counts the frames it was asked to draw.
class NullRenderBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void DrawFrame(const RenderSystem&) override { ++frames_; }
  int frames() const { return frames_; }

 private:
  int frames_ = 0;
};

}  // namespace engine::render
