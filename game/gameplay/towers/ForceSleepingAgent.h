#pragma once
// A tower section's agent. For now only the type: a ball that stops touching
// something reports the sections above it (Ball::OnAgentCollided) by this
// component. Masses, waking and the moving-block report come with the towers.
#include "engine/core/Component.h"

namespace game {

class ForceSleepingAgent : public engine::Component {
 public:
};

}  // namespace game
