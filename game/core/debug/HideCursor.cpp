/*
 * Sets the cursor state once, in OnStart; nothing here shows or frees the cursor again.
 */
#include "game/core/debug/HideCursor.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {

void HideCursor::Reflect(engine::TypeBuilder<HideCursor>&) {}

void HideCursor::OnStart() {
  engine::Cursor::SetVisible(false);
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
}

}  // namespace game
