#pragma once
// A mesh that shows one world-space canvas, told which by HandUI_Assigner.
// Declared here so the assigner (core) does not include the mesh UI, which
// stands above core; the mesh UI's PlyxMesh implements it.
namespace engine::ui {
class Canvas;
}

namespace game {

class CanvasMesh {
 public:
  virtual ~CanvasMesh() = default;
  /// The canvas the mesh is set to show, or null. Safe at any time.
  virtual engine::ui::Canvas* canvasToProject() const = 0;
  /// Sets the canvas to show and switches the mesh on. Called by the assigner
  /// after a level load and at the end of the game scene's first frame.
  virtual void ShowCanvas(engine::ui::Canvas* canvas) = 0;
};

}  // namespace game
