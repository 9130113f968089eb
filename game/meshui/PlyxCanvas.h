#pragma once
// The raycaster of a canvas projected onto a mesh. It takes the place of the
// canvas's ordinary graphic raycaster and answers only the pointer event the
// mesh forwards, inside that forwarding call. The event system asks it
// directly too (it is a registered raycaster), with the same reused event
// object before or after the mesh rewrote it into this canvas's camera; it
// answers those calls with nothing, so a pointer gets no duplicate, unmapped
// or phantom hits from it.
#include <vector>

#include "engine/ui/GraphicRaycaster.h"

namespace game {

class PlyxCanvas : public engine::ui::GraphicRaycaster {
 public:
  /// The graphic raycast, for the one event being forwarded (identity, not
  /// value); nothing for any other call.
  void Raycast(engine::ui::PointerEventData& eventData, std::vector<engine::ui::RaycastResult>& results) override;
  /// The world camera of the canvas on this object (the hidden camera), or null.
  engine::render::Camera* eventCamera() const override;

  /// What the mesh calls: the graphic raycast of this canvas for eventData,
  /// whose position is already a screen point of this canvas's camera.
  /// Results are appended to results.
  void RaycastForwarded(engine::ui::PointerEventData& eventData, std::vector<engine::ui::RaycastResult>& results);
  /// The event being forwarded right now, or null outside a forwarding call.
  const engine::ui::PointerEventData* forwardedEvent() const { return forwarding_; }

  /// Scene fields: the graphic raycaster's.
  static void Reflect(engine::TypeBuilder<PlyxCanvas>& t);

 private:
  const engine::ui::PointerEventData* forwarding_ = nullptr;
};

}  // namespace game
