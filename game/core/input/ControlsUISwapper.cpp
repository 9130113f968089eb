/*
 * Reads the diagram from the live back end once, at creation, and hands it to whichever targets
 * are set. It therefore needs Controls::Instance to be filled before this component is created; a
 * back end that arrives later is not picked up.
 */
#include "game/core/input/ControlsUISwapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/input/Controls.h"

namespace game {

void ControlsUISwapper::Reflect(engine::TypeBuilder<ControlsUISwapper>& t) {
  t.Field("controlsRenderer", &ControlsUISwapper::controlsRenderer).Field("image", &ControlsUISwapper::image);
}

void ControlsUISwapper::OnCreate() {
  // With no target there is nothing to change, so this leaves before either warning can be logged.
  if (!image && !controlsRenderer) return;
  const std::string where = "ControlsUISwapper on \"" + gameObject()->name() + "\"";
  Controls* controls = Controls::Live();
  if (!controls) {
    engine::Log::Warning(where + ": no live input back end yet; the controls picture is left as it is");
    return;
  }
  auto sprite = controls->controlsImage;
  if (!sprite) {
    engine::Log::Warning(where + ": the live back end \"" + controls->gameObject()->name() +
                         "\" has no controlsImage; the controls picture is left as it is");
    return;
  }
  // The two targets are independent: a missing image does not keep the mesh from being updated.
  if (engine::ui::Image* img = image.get()) img->sprite = sprite;
  if (engine::render::Renderer* r = controlsRenderer.get()) {
    if (auto m = r->material()) {
      m->SetTexture("_MainTex", sprite->texture());
      m->SetTexture("_EmissionMap", sprite->texture());
    }
  }
}

}  // namespace game
