#include "game/core/state/Design_Constants.h"

namespace game {

engine::Static<float> Design_Constants::PLAYER_HEIGHT_ADJUST{1.2f};
engine::Static<std::array<int, 4>> Design_Constants::VELOCITY_PERCENTAGE_VALUES{std::array<int, 4>{12, 20, 40, 60}};
engine::Static<std::array<float, 2>> Design_Constants::AMBUSH_ZOMBIE_IDLE_TIMES{std::array<float, 2>{8.0f, 11.0f}};
// The reset value is shared by every world, so each world's first use must
// not edit it in place: the game state replaces the pointer, never the entries.
engine::Static<ColorTable> Design_Constants::BALL_VELOCITY_COLORS{MakeColorTable()};
engine::Static<ColorTable> Design_Constants::BALL_VELOCITY_RIMCOLORS{MakeColorTable()};
engine::Static<std::array<engine::Vector3, 2>> Design_Constants::MAP_BOUNDS{
    std::array<engine::Vector3, 2>{engine::Vector3{-30.0f, -5.0f, -68.0f}, engine::Vector3{30.0f, 15.0f, 50.0f}}};

}  // namespace game
