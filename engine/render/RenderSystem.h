#pragma once
// The rendering subsystem of a world: the enabled cameras and the back end
// that draws them in the frame's Render phase (the null back end unless one
// is set). Created on first use, e.g. when the first camera is enabled.
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

class Camera;

class RenderSystem : public Subsystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  /// Replaces the back end (null restores the null one). Safe between frames.
  void SetBackend(std::unique_ptr<RenderBackend> b);
  RenderBackend& backend() const { return *backend_; }

  /// Enabled cameras on active objects, by depth, then enable order.
  std::vector<Camera*> CamerasByDepth() const;
  /// Enabled cameras on active objects, in enable order.
  const std::vector<Camera*>& cameras() const { return cameras_; }

  /// Phase Render: hands the state to the back end.
  void Render() override;

  // Camera side: OnEnable and OnDisable of each camera.
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);

 private:
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine::render
