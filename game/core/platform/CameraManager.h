#pragma once
// Chooses the camera rig of the build's headset family among the player rig's
// per-family rigs, activates it and records its eye cameras. Sits on a child
// of the player rig; created before the rig's PlayerController and the
// CameraEffects, which both take activeCamera when they are created.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/platform/ActiveCamera.h"
#include "game/core/platform/Platform.h"

namespace game {

class CameraManager : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<CameraManager>& t);

  /// The camera rigs, indexed by Platform (11 entries; families without a rig
  /// may be empty). Scene data.
  std::vector<engine::Handle<engine::GameObject>> m_CameraList;
  /// The rig entry that was activated (none for families without a rig).
  engine::Handle<engine::GameObject> platformCamera;
  /// The eye cameras of that rig; made when the manager is created.
  std::shared_ptr<ActiveCamera> activeCamera;
  /// The rig has been chosen; the boot controller waits for it.
  bool initialized = false;

  /// Activates the family's rig and fills activeCamera; sets initialized at the
  /// end, also for families without a rig. Called once by the player rig.
  void PickCamera();
  /// The same for a given family (PickCamera uses the build's).
  void PickCamera(Platform platform);

 public:
  void OnCreate() override;

 private:
  engine::GameObject* Entry(int index) const;
};

}  // namespace game
