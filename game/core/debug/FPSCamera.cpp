/*
 * Turns the main camera with the mouse while the cursor is locked. The lock state is both the
 * switch for turning and what left Alt toggles; the toggle comes after the turn, so a release
 * affects turning from the next frame on.
 */
#include "game/core/debug/FPSCamera.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/debug/DebugToolWarning.h"

namespace game {

void FPSCamera::Reflect(engine::TypeBuilder<FPSCamera>& t) {
  t.Field("oldMousePosition", &FPSCamera::oldMousePosition);
}

namespace {
engine::Vector2 MouseAxes() { return {engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y")}; }
}  // namespace

void FPSCamera::OnStart() {
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  oldMousePosition = MouseAxes();
}

void FPSCamera::OnUpdate() {
  using engine::Cursor;
  using engine::CursorLockMode;
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) {
    WarnOnceAndSkip(warned_, *this, "FPSCamera", "no main camera (none tagged \"MainCamera\")");
  } else if (Cursor::lockState() == CursorLockMode::Locked) {
    // Axes of (0.2, 0.1) give d = (1, 0.5): one degree about world up and minus half a degree
    // about the camera's x axis.
    engine::Vector2 d = TurnFor(MouseAxes());
    // Turning about the world's up axis keeps the horizon level; about the camera's own up axis,
    // roll would build up once it is pitched.
    cam->transform()->Rotate(engine::Vector3::up(), d.x, engine::Space::World);
    cam->transform()->Rotate(engine::Vector3::right(), -d.y, engine::Space::Self);
  }
  // The lock key works without a camera too: it is how a tester gets the cursor back.
  if (engine::Input::GetKeyUp(engine::KeyCode::LeftAlt))
    Cursor::SetLockState(Cursor::lockState() == CursorLockMode::Locked ? CursorLockMode::None : CursorLockMode::Locked);
}

}  // namespace game
