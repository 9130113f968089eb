#pragma once
// Base of everything the laser pointer can hover (teleport points, pointer
// buttons, draggable objects). The live back end's pointer cast calls the three
// hover operations, inside its own per-frame step (order::kInputBackEnd):
// exactly one enter or stay per frame while the pointer rests on the target,
// chosen by the target's own currentlyActive flag, and one exit when it leaves,
// before the next target's call.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/input/Controls.h"

namespace game {

class PointerIOBJ : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<PointerIOBJ>& t);

  /// The target counts as hovered: set by the base enter, cleared by the base exit.
  bool currentlyActive = false;

  /// Caches the live back end. A subclass that extends it calls the base first.
  void OnCreate() override;

  /// The pointer arrived (currentlyActive was false). Sets currentlyActive.
  virtual void OnPointerEnter();
  /// The pointer rests on the target this frame (currentlyActive was true).
  virtual void OnPointerStay();
  /// The pointer left. Clears currentlyActive.
  virtual void OnPointerExit();

  /// The live back end: the cached one, or, when none was live at creation,
  /// Controls::Instance read again now. Null while no back end is live.
  Controls* controls();

 protected:
  /// The live back end as it was when the target was created.
  engine::Handle<Controls> m_Controls;
};

}  // namespace game
