#pragma once
// A Back-button tester: a press of Back on the player rig's back end flashes
// the object's own material green, which then eases back to grey (factor
// frame time x 4). Before its first frame it takes the rig tagged "Player" and
// its own renderer's material; the rig's back end is read each frame, since
// the rig chooses it after the level has started. Without the rig, its back
// end or a renderer it skips the frame (one warning).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace game {

class Controls;
class PlayerController;

class TemporaryControllerButtonHandler : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TemporaryControllerButtonHandler>& t);

  /// The colour being eased; zero (clear black) when created. Written each frame.
  engine::Color currentcolor{};

  /// Takes the tagged rig and the own material.
  void OnStart() override;
  /// Back Pressed: green; then eases toward grey and writes the material's colour.
  void OnUpdate() override;

  /// The material written to (this renderer's own copy), or null.
  const std::shared_ptr<engine::render::Material>& material() const { return mat; }

 private:
  engine::Handle<PlayerController> playercontroller;
  engine::Handle<Controls> vrcontrols;
  std::shared_ptr<engine::render::Material> mat;
  bool warned_ = false;
};

}  // namespace game
