/*
 * Finds the live back end anew each frame and uses the material's colour as the only memory of
 * past presses.
 */
#include "game/core/debug/TestControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/debug/DebugToolWarning.h"
#include "game/core/input/Controls.h"

namespace game {

void TestControls::Reflect(engine::TypeBuilder<TestControls>&) {}

void TestControls::OnCreate() { m_renderer = GetComponent<engine::render::Renderer>(); }

void TestControls::OnUpdate() {
  Controls* controls = Controls::Live();
  if (!controls) return WarnOnceAndSkip(warned_, *this, "TestControls", "no live input back end");
  engine::render::Renderer* r = m_renderer.get();
  if (!r) return WarnOnceAndSkip(warned_, *this, "TestControls", "no renderer");
  auto mat = r->material();
  if (!mat) return WarnOnceAndSkip(warned_, *this, "TestControls", "no material on the renderer");
  auto pressed = [controls](ZelkButton b) { return controls->GetButtonState(b) == ButtonState::Pressed; };
  if (pressed(ZelkButton::Action)) mat->SetColor(engine::Color::green());
  // Tested after Action so that its colour overwrites the green; DPadDown alone changes nothing.
  if (pressed(ZelkButton::Back))
    mat->SetColor(pressed(ZelkButton::DPadDown) ? engine::Color::yellow() : engine::Color::red());
  // Starts from the colour just written, so with a 0.02 s frame a press shows 4% of the way to
  // grey.
  mat->SetColor(engine::Color::Lerp(mat->color(), engine::Color::gray(), engine::Time::DeltaTime() * 2.0f));
}

}  // namespace game
