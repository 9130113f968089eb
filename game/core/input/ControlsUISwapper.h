#pragma once
// Puts the live input back end's controls diagram on an interface image, on
// a mesh, or both, once when it is created (the back end chosen at boot never
// changes).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace game {

class ControlsUISwapper : public engine::Component {
 public:
  /// A mesh whose own material shows the diagram as "_MainTex" and "_EmissionMap" (optional).
  engine::Handle<engine::render::Renderer> controlsRenderer;
  /// An image whose sprite becomes the diagram (optional).
  engine::Handle<engine::ui::Image> image;

  /// Copies Controls::Instance's controlsImage; without a live back end or a
  /// diagram it warns and changes nothing.
  void OnCreate() override;

  /// Scene fields: controlsRenderer, image.
  static void Reflect(engine::TypeBuilder<ControlsUISwapper>& t);
};

}  // namespace game
