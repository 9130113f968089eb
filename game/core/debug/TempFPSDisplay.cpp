/*
 * Smooths the frame time and shows it as milliseconds and rate.
 */
#include "game/core/debug/TempFPSDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "game/core/text/CompositeFormat.h"

namespace game {

void TempFPSDisplay::Reflect(engine::TypeBuilder<TempFPSDisplay>& t) {
  t.Field("deltaTime", &TempFPSDisplay::deltaTime);
}

std::string TempFPSDisplay::Reading(float dt) {
  // 1 / 0 would print "Infinity": a frame with no time has no rate.
  const float fps = dt > 0.0f ? 1.0f / dt : 0.0f;
  return CompositeFormat::Format("{0:0.0} ms ({1:0.} fps)", dt * 1000.0f, fps);
}

void TempFPSDisplay::OnUpdate() {
  // Each frame closes a tenth of the gap. From 0 with steady 0.02 s frames it reads 0.002, then
  // 0.0038, so the rate shown starts far too high and settles.
  deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
  if (auto* text = GetComponent<engine::render::TextMesh>()) text->text = Reading(deltaTime);
}

}  // namespace game
