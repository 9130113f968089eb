/*
 * Runs a small grab-and-throw cycle on two flags. Contacts only set or clear resetFlag and restart
 * resetTimer; OnUpdate does the rest: it holds the object at the controller while dragging is set,
 * releases it on Action, and turns Back or a set resetFlag into a new grab.
 */
#include "game/gameplay/balls/DraggableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/state/Design_Constants.h"

namespace game {

void DraggableObject::Reflect(engine::TypeBuilder<DraggableObject>& t) {
  t.Base<PointerIOBJ>()
      .Field("resetTimer", &DraggableObject::resetTimer)
      .Field("dragging", &DraggableObject::dragging)
      .Field("resetFlag", &DraggableObject::resetFlag);
}

void DraggableObject::OnUpdate() {
  if (resetFlag) resetTimer -= engine::Time::DeltaTime();
  Controls* c = controls();
  engine::Rigidbody* rb = GetComponent<engine::Rigidbody>();
  if (dragging) {
    engine::Transform* hand = c ? c->controllerTransform.get() : nullptr;
    if (!hand) return;
    transform()->SetPosition(hand->position() + hand->forward() * kHoldDistance);
    // Without Action the step ends here, so Back is not looked at while the object is held.
    if (c->GetButtonState(ZelkButton::Action) != ButtonState::Pressed) return;
    if (rb) {
      // Undoes the grab, which switched gravity off; VelocityChange ignores mass, so a heavy body
      // is thrown as fast as a light one.
      rb->SetUseGravity(true);
      rb->AddForce(hand->forward().normalized() * kThrowSpeed, engine::ForceMode::VelocityChange);
    }
    dragging = false;
  }
  if (c && (c->GetButtonState(ZelkButton::Back) == ButtonState::Pressed || resetFlag)) {
    dragging = true;
    resetFlag = false;
    if (rb) rb->SetUseGravity(false);
  }
}

// A slow touch by a ball cancels a return that OnUpdate has not yet carried out.
void DraggableObject::OnCollisionEnter(const engine::Collision& c) {
  if (c.gameObject && c.gameObject->CompareTag("Ball") &&
      c.relativeVelocity.magnitude() < Design_Constants::BALL_IDLE_RESET_VELOCITY) {
    resetFlag = false;
    resetTimer = Design_Constants::BALL_IDLE_RESET_TIME;
  }
}

void DraggableObject::OnCollisionStay(const engine::Collision& c) {
  engine::Rigidbody* rb = GetComponent<engine::Rigidbody>();
  if (c.gameObject && c.gameObject->CompareTag("BallReseter") && rb &&
      rb->velocity().magnitude() < Design_Constants::BALL_IDLE_MINIMUM_VELOCITY) {
    resetFlag = true;
    resetTimer = Design_Constants::BALL_IDLE_RESET_TIME;
  }
}

}  // namespace game
