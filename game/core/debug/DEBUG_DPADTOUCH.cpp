/*
 * Shows the touchpad axis as coloured text. OnUpdate passes through three checks, back end,
 * controller and text mesh, and they share one warned_ flag, so only the first one to fail is ever
 * logged. Reading and ReadingColor depend on the axis alone.
 */
#include "game/core/debug/DEBUG_DPADTOUCH.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/xr/FocusKit.h"
#include "game/core/debug/DebugToolWarning.h"
#include "game/core/input/WaveControls.h"
#include "game/core/text/CompositeFormat.h"

namespace game {

void DEBUG_DPADTOUCH::Reflect(engine::TypeBuilder<DEBUG_DPADTOUCH>&) {}

std::string DEBUG_DPADTOUCH::Reading(engine::Vector2 axis) {
  return CompositeFormat::Format("DPAD: < {0} , {1} >", axis.x, axis.y);
}

engine::Color DEBUG_DPADTOUCH::ReadingColor(engine::Vector2 axis) {
  // Each axis is tested by itself and the edge counts as reached: (0.4, 0) is green, while (0.39,
  // -0.39) is red although it lies about 0.55 from the middle.
  return std::abs(axis.x) >= kEdge || std::abs(axis.y) >= kEdge ? engine::Color::green() : engine::Color::red();
}

void DEBUG_DPADTOUCH::OnCreate() { text = GetComponent<engine::render::TextMesh>(); }

void DEBUG_DPADTOUCH::OnUpdate() {
  // Only the Focus back end has this controller; any other back end has no touchpad axis to read.
  auto* focus = dynamic_cast<WaveControls*>(Controls::Live());
  if (!focus) return WarnOnceAndSkip(warned_, *this, "DEBUG_DPADTOUCH", "the live back end is not the Vive Focus one");
  std::optional<engine::xr::FocusDevice> device = focus->Controller();
  if (!device) return WarnOnceAndSkip(warned_, *this, "DEBUG_DPADTOUCH", "the Vive Focus back end has no controller");
  engine::render::TextMesh* mesh = text.get();
  if (!mesh) return WarnOnceAndSkip(warned_, *this, "DEBUG_DPADTOUCH", "no text mesh");
  engine::Vector2 axis = device->GetAxis(engine::xr::FocusInput::Touchpad);
  mesh->color = ReadingColor(axis);
  mesh->text = Reading(axis);
}

}  // namespace game
