/*
 * Forwards Quit to the engine and reflects it under that name, for an interface control to call.
 */
#include "game/core/boot/ApplicationManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void ApplicationManager::Quit() { engine::Application::Quit(); }

void ApplicationManager::Reflect(engine::TypeBuilder<ApplicationManager>& t) {
  t.Method("Quit", &ApplicationManager::Quit);
}

}  // namespace game
