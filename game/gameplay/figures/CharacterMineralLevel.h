/*
 * Defines a figure's class and its name table.
 */
#pragma once
#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

/// A figure's class.
enum class CharacterMineralLevel : int { Copper = 0, Jade = 1, Crystal = 2, Zombie = 3, None = 4 };

}  // namespace game

template <>
struct engine::EnumNames<game::CharacterMineralLevel> {
  // A value added to the enum needs its pair here too. None is 4, so a zero-initialised level
  // would be Copper.
  static constexpr std::pair<const char*, game::CharacterMineralLevel> kNames[] = {
      {"Copper", game::CharacterMineralLevel::Copper},
      {"Jade", game::CharacterMineralLevel::Jade},
      {"Crystal", game::CharacterMineralLevel::Crystal},
      {"Zombie", game::CharacterMineralLevel::Zombie},
      {"None", game::CharacterMineralLevel::None}};
};
