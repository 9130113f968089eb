/*
 * Tests the Back button through the player rig and shows the result as a material colour. OnStart
 * takes what already exists; OnUpdate looks for the rig again if it is absent, then checks rig,
 * back end and material in turn, stopping at the first one missing. Between frames the colour is
 * kept in currentcolor and not read back from the material.
 */
#include "game/core/debug/TemporaryControllerButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "game/core/debug/DebugToolWarning.h"
#include "game/core/input/Controls.h"
#include "game/core/player/PlayerController.h"

namespace game {

void TemporaryControllerButtonHandler::Reflect(engine::TypeBuilder<TemporaryControllerButtonHandler>& t) {
  t.Field("currentcolor", &TemporaryControllerButtonHandler::currentcolor);
}

namespace {
PlayerController* TaggedRig() {
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  return player ? player->GetComponent<PlayerController>() : nullptr;
}
}  // namespace

void TemporaryControllerButtonHandler::OnStart() {
  playercontroller = TaggedRig();
  if (PlayerController* rig = playercontroller.get()) vrcontrols = rig->m_Controls;
  if (auto* r = GetComponent<engine::render::Renderer>()) mat = r->material();
}

void TemporaryControllerButtonHandler::OnUpdate() {
  // The rig may come later (the boot scene brings it) and picks its back end after starting.
  if (!playercontroller) playercontroller = TaggedRig();
  PlayerController* rig = playercontroller.get();
  if (!rig)
    return WarnOnceAndSkip(warned_, *this, "TemporaryControllerButtonHandler",
                           "no object tagged \"Player\" with a PlayerController");
  vrcontrols = rig->m_Controls;
  Controls* controls = vrcontrols.get();
  if (!controls)
    return WarnOnceAndSkip(warned_, *this, "TemporaryControllerButtonHandler", "the player rig has no back end");
  // Only OnStart sets mat, so a renderer added after that is not picked up.
  if (!mat) return WarnOnceAndSkip(warned_, *this, "TemporaryControllerButtonHandler", "no renderer");
  if (controls->GetButtonState(ZelkButton::Back) == ButtonState::Pressed) currentcolor = engine::Color::green();
  // Easing follows the press in the same frame: with a 0.02 s frame the factor is 0.08, so green
  // is already slightly greyed when first written.
  currentcolor = engine::Color::Lerp(currentcolor, engine::Color::gray(), engine::Time::DeltaTime() * 4.0f);
  mat->SetColor(currentcolor);
}

}  // namespace game
