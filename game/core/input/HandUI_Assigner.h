#pragma once
// Tells the PlyxMesh on its object which world-space canvas to show and
// switches the mesh on: the canvas of "HandUI" after every level load, and
// that of "ScoreBoardCanvas" at the end of the frame in which the game scene
// (build index 1) loads. The mesh projects the canvas set before its first
// frame, so which one shows is decided by scene data (when the mesh first
// runs). The boot scene's load counts too: that scene needs a "HandUI" canvas
// wherever the assigner is active then.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class HandUI_Assigner : public engine::Component {
 public:
  /// The game scene's build index.
  static constexpr int kGameSceneIndex = 1;

  /// Subscribes to the scene-loaded notification.
  void OnCreate() override;
  /// Unsubscribes.
  void OnDestroy() override;
  /// Every level load: "HandUI" goes to the mesh and the mesh is switched on.
  void OnLevelLoaded(int buildIndex) override;
  /// The scene-loaded notification: for the game scene, activates this object
  /// when it is inactive and hands "ScoreBoardCanvas" over at the end of the frame.
  void OnSceneLoaded(int buildIndex);

  /// Scene fields: none.
  static void Reflect(engine::TypeBuilder<HandUI_Assigner>& t);

 private:
  engine::Routine AssignScoreBoardAtEndOfFrame();
  /// Gives the canvas on the object of that name to the mesh and switches it on; warns when either is missing.
  void Assign(const char* canvasObject);
  engine::EventToken sceneLoadedToken_ = 0;
};

}  // namespace game
