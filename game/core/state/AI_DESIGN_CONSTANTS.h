#pragma once
// Tuning values of the AI opponent, fixed at build time.

namespace game {

struct AI_DESIGN_CONSTANTS {
  static constexpr int BASE_AI_TICK = 1;
  static constexpr int PLAYER_AI_TICK = 10;
  static constexpr float LINE_OF_SIGHT_ANGLE = 0.75f;
  static constexpr float MAXIMUM_AGGRO_DISTANCE = 18.0f;
  /// Cool-down between two teleports of the AI opponent (seconds).
  static constexpr float MINIMUM_TELEPORT_TIME = 4.0f;
};

}  // namespace game
