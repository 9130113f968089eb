#pragma once

namespace game {

/// Where an effect stands. Callers request Start and Pause; an effect sets
/// StopGracefully itself when it finishes.
enum class EffectStatus { StopImmediate = 0, StopGracefully = 1, Start = 2, Pause = 3 };

}  // namespace game
