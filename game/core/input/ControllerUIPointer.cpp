/*
 * Builds one pointer sample per call from the live back end's controller and button table,
 * projected through the centre-eye camera. If any link of that chain is missing, the whole sample
 * comes from the mouse, so the two sources never mix in one sample.
 */
#include "game/core/input/ControllerUIPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/CameraManager.h"

namespace game {

// Finds the camera through the live back end's parent object, which must carry the CameraManager;
// a gap at any step gives null.
engine::render::Camera* ControllerUIPointer::CenterEye() {
  Controls* c = Controls::Live();
  engine::Transform* parent = c ? c->transform()->parent() : nullptr;
  auto* manager = parent ? parent->gameObject()->GetComponent<CameraManager>() : nullptr;
  return manager && manager->activeCamera ? manager->activeCamera->CenterEye() : nullptr;
}

engine::ui::PointerSample ControllerUIPointer::SamplePointer() {
  engine::ui::PointerSample s;
  Controls* controls = Controls::Live();
  engine::Transform* hand = controls ? controls->controllerTransform.get() : nullptr;
  engine::render::Camera* eye = CenterEye();
  if (!controls || !hand || !eye) {
    s.present = true;
    s.position = engine::Input::mousePosition();
    s.pressed = engine::Input::GetMouseButtonDown(0);
    s.released = engine::Input::GetMouseButtonUp(0);
    return s;
  }
  engine::Vector3 aim = hand->position() + hand->forward() * kAimDistance;
  engine::Vector3 screen = eye->WorldToScreenPoint(aim);
  // A point behind the head has no screen position.
  s.present = screen.z > 0;
  s.position = {screen.x, screen.y};
  // Only the edges are passed on: Held sets neither pressed nor released.
  ButtonState action = controls->GetButtonState(ZelkButton::Action);
  s.pressed = action == ButtonState::Pressed;
  s.released = action == ButtonState::Released;
  return s;
}

}  // namespace game
