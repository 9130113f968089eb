/*
 * Fetches the input system from the current world on each call.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

namespace engine {

InputSystem& InputSystem::Current() { return World::Current().GetSubsystem<InputSystem>(); }

}  // namespace engine
