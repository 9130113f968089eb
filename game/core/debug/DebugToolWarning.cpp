/*
 * Logs a tool's warning once per flag.
 */
#include "game/core/debug/DebugToolWarning.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// The flag is the caller's and is not cleared here, so a partner lost a second time goes
// unreported.
void WarnOnceAndSkip(bool& warned, const engine::Component& tool, std::string_view toolName, std::string_view what) {
  if (warned) return;
  warned = true;
  engine::Log::Warning(std::string(toolName) + " on \"" + tool.gameObject()->name() + "\": " + std::string(what) +
                       "; skipping its frames until it is there");
}

}  // namespace game
