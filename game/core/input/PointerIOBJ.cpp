#include "game/core/input/PointerIOBJ.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void PointerIOBJ::OnCreate() { m_Controls = Controls::Instance.get(); }

void PointerIOBJ::OnPointerEnter() { currentlyActive = true; }
void PointerIOBJ::OnPointerStay() {}
void PointerIOBJ::OnPointerExit() { currentlyActive = false; }

// A target made before the rig chose its back end (a test scene, a target
// instantiated during the boot) would otherwise stay blind for good.
Controls* PointerIOBJ::controls() {
  if (!m_Controls) m_Controls = Controls::Instance.get();
  return m_Controls.get();
}

void PointerIOBJ::Reflect(engine::TypeBuilder<PointerIOBJ>& t) {
  t.Field("currentlyActive", &PointerIOBJ::currentlyActive);
}

}  // namespace game
