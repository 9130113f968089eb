#include "game/meshui/PlyxCanvas.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace game {

void PlyxCanvas::Reflect(engine::TypeBuilder<PlyxCanvas>& t) { t.Base<engine::ui::GraphicRaycaster>(); }

void PlyxCanvas::Raycast(engine::ui::PointerEventData& eventData, std::vector<engine::ui::RaycastResult>& results) {
  // The same event object reaches us from the event system every frame; only
  // the mesh's forwarding call has it in this canvas's coordinates.
  if (forwarding_ != &eventData) return;
  GraphicRaycaster::Raycast(eventData, results);
}

engine::render::Camera* PlyxCanvas::eventCamera() const {
  auto* c = GetComponent<engine::ui::Canvas>();
  return c ? c->worldCamera.get() : nullptr;
}

void PlyxCanvas::RaycastForwarded(engine::ui::PointerEventData& eventData,
                                  std::vector<engine::ui::RaycastResult>& results) {
  const engine::ui::PointerEventData* outer = forwarding_;
  forwarding_ = &eventData;
  Raycast(eventData, results);
  forwarding_ = outer;
}

}  // namespace game
