#pragma once
// A small prototype object the player grabs with Back and throws with Action:
// while dragged it hangs 0.5 units in front of the controller without gravity;
// Action throws it along the controller's forward at 10 units per second.
// Coming to rest on a reset floor returns it to the hand in the next frame.
#include "game/core/input/PointerIOBJ.h"

namespace game {

class DraggableObject : public PointerIOBJ {
 public:
  static constexpr float kHoldDistance = 0.5f;
  static constexpr float kThrowSpeed = 10.0f;

  /// Counted down while resetFlag is set; nothing reads it.
  float resetTimer = 0.0f;
  /// Held in front of the controller.
  bool dragging = false;
  /// Came to rest on a reset floor: back to the hand in the next frame.
  bool resetFlag = false;

  // The hover calls do only the base behaviour.
  void OnPointerEnter() override { PointerIOBJ::OnPointerEnter(); }
  void OnPointerStay() override { PointerIOBJ::OnPointerStay(); }
  void OnPointerExit() override { PointerIOBJ::OnPointerExit(); }

  /// Follows the controller while dragged; Action throws, Back (or a reset) grabs.
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override;

  static void Reflect(engine::TypeBuilder<DraggableObject>& t);
};

}  // namespace game
