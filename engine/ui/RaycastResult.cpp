#include "engine/ui/RaycastResult.h"

#include "engine/ui/BaseRaycaster.h"

namespace engine::ui {

// Out of line: the handle to the raycaster needs its complete type to resolve.
bool RaycastResult::isValid() const { return gameObject && module; }

}  // namespace engine::ui
