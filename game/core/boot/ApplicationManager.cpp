#include "game/core/boot/ApplicationManager.h"

#include "engine/core/Time.h"

namespace game {

void ApplicationManager::Quit() { engine::Application::Quit(); }

}  // namespace game
