#pragma once
// Shows a controller-missing prompt while no Oculus tracked remote is
// connected (exactly one of the left- and right-handed remotes). Lives for
// the whole run: its object is kept across scene loads. Scene data puts it
// with the Go rig only, since on the other families the prompt would always show.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class ControllerCheck : public engine::Component {
 public:
  /// The prompt object (despite the name, not the controller). Scene data.
  engine::Handle<engine::GameObject> controller;

  /// True exactly when the connected set holds one tracked remote alone
  /// (left or right); both, or neither, is false. Other controller kinds do not count.
  bool ControllerIsConnected() const;
  /// The same test on a connected set (OculusController bits).
  static bool OneTrackedRemote(uint32_t connected);
  /// Shows the prompt.
  void MissingController();
  /// Hides the prompt.
  void HasController();

  /// Hides the prompt and keeps this object across scene loads; without a
  /// prompt it warns once and does nothing from then on.
  void OnCreate() override;
  /// Shows or hides the prompt from this frame's connected set.
  void OnUpdate() override;

  /// Scene fields: controller.
  static void Reflect(engine::TypeBuilder<ControllerCheck>& t);
};

}  // namespace game
