#pragma once
#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

/// Stages of the launcher's lock-on aiming, which the game never engages.
enum class LaunchCalculationStage : int { Ready = 0, Locked = 1, Firing = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::LaunchCalculationStage> {
  static constexpr std::pair<const char*, game::LaunchCalculationStage> kNames[] = {
      {"Ready", game::LaunchCalculationStage::Ready},
      {"Locked", game::LaunchCalculationStage::Locked},
      {"Firing", game::LaunchCalculationStage::Firing}};
};
