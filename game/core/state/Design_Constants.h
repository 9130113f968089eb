#pragma once
// Tuning values fixed in the program. The four arrays and PLAYER_HEIGHT_ADJUST
// are statics that start fresh with every world; the colour tables are
// replaced by the game state's own tables when it is created (they then share
// the same objects).
#include <array>

#include "engine/core/Static.h"
#include "engine/math/Vector3.h"
#include "game/core/state/BallLaunchType.h"
#include "game/core/state/ColorTable.h"

namespace game {

struct Design_Constants {
  static constexpr float BALL_IDLE_RESET_TIME = 2.5f;
  static constexpr float BALL_IDLE_MINIMUM_VELOCITY = 0.75f;
  static constexpr float BALL_IDLE_RESET_VELOCITY = 0.5f;
  static constexpr float BALL_LAUNCH_POWER = 0.0f;
  static engine::Static<float> PLAYER_HEIGHT_ADJUST;
  static constexpr float BALL_BONUS_LAUNCH_POWER = 35.0f;
  static constexpr BallLaunchType BALL_LAUNCH_TYPE = BallLaunchType::STANDARD_SHOOT;
  static constexpr float PHYSICS_SETTLING_TIME = 3.0f;
  static constexpr float FULL_RESET_HOLD_TIME = 5.0f;
  static constexpr int COIN_PICKUP_AMOUNT = 100;
  static constexpr int COIN_KILL_PENALTY = 3;
  static constexpr int COIN_KILL_AWARD = 1;
  static constexpr int BALL_KILL_AWARD = 0;
  static constexpr int INITIAL_UNDO_MAX = 10;
  static constexpr int BALL_COST = 50;
  static constexpr int INITAL_COIN_AMOUNT = 500;
  static constexpr int INITIAL_BALL_COUNT = 25;
  static constexpr float INITIAL_BALL_VELOCITY = 8.6f;
  static constexpr int INITIAL_LIVES_AMOUNT = 3;
  static constexpr float TELEPORT_PARTICLE_SHOW_DISTANCE = 12.0f;
  static constexpr float BALL_FADE_DISTANCE = 46.0f;
  static constexpr int ZOMBIES_LOST_ON_ATTACKED = 1;
  static constexpr bool UNDO_SYSTEM_ON = false;
  static constexpr bool USE_RADIAL_SYSTEM_FOR_VELOCITY = false;
  static constexpr bool USE_SINGLE_CLICK_SPEED_CHANGE = true;
  /// Launch-speed steps in percent.
  static engine::Static<std::array<int, 4>> VELOCITY_PERCENTAGE_VALUES;
  /// Idle seconds before an ambush.
  static engine::Static<std::array<float, 2>> AMBUSH_ZOMBIE_IDLE_TIMES;
  static constexpr float VELOCITY_SNAP_DEBOUNCE = 0.2f;
  /// Ball and reticle colour per speed step; read entries with ColorAt.
  static engine::Static<ColorTable> BALL_VELOCITY_COLORS;
  /// Ball rim colour per speed step.
  static engine::Static<ColorTable> BALL_VELOCITY_RIMCOLORS;
  static constexpr bool USE_INTRO_CUTSCENE = true;
  /// Lock-out after a snap turn (seconds).
  static constexpr float PLAYER_ROTATION_DEBOUNCE = 0.1f;
  static constexpr float BALL_FADEOUT_TIME = 0.8f;
  /// Minimum and maximum corner of the map box.
  static engine::Static<std::array<engine::Vector3, 2>> MAP_BOUNDS;
  /// How long snap turning stays blocked after a reset (seconds).
  static constexpr float RESET_ROTATION_PREVENTER = 1.5f;
  static constexpr float AMBUSH_ZOMBIE_DISTANCE_FROM_PLAYER = 4.0f;
};

}  // namespace game
