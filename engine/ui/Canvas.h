#pragma once
// A canvas: the root of a tree of interface elements and how it is shown —
// over the screen, in front of a camera, or as a surface in the world.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Canvas>& t);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera a ScreenSpaceCamera canvas is drawn by, or the one whose
  /// events reach a WorldSpace canvas.
  Handle<render::Camera> worldCamera;
  /// Distance in front of worldCamera of a ScreenSpaceCamera canvas.
  float planeDistance = 100.0f;
  /// Screen pixels per canvas unit of a screen-space canvas.
  float scaleFactor = 1.0f;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  /// The top canvas above (or at) this one.
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  /// Size in canvas units of a root screen-space canvas (the screen over
  /// scaleFactor); zero for world-space canvases, which take their rect transform's size.
  Vector2 screenSize() const;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::RenderMode> {
  static constexpr std::pair<const char*, ui::RenderMode> kNames[] = {
      {"ScreenSpaceOverlay", ui::RenderMode::ScreenSpaceOverlay},
      {"ScreenSpaceCamera", ui::RenderMode::ScreenSpaceCamera},
      {"WorldSpace", ui::RenderMode::WorldSpace}};
};
}  // namespace engine
