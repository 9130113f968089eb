#pragma once
// The enemies alive, for the headless run's report ("game.enemies"): one entry
// per enemy with its kind, object name, state and world position, and the
// opacity of the pixies' own material copy. Other enemy kinds append theirs in
// AddEnemiesToReport.
#include <nlohmann/json_fwd.hpp>

namespace game {

/// Appends every live enemy to list (a JSON array). Safe between frames.
void AddEnemiesToReport(nlohmann::json& list);
/// Appends every giant zombie, shown or hidden ("game.giants": kind, name,
/// state hidden | wandering | swiping | dead, position, active, alive, swiping).
/// Its own list: the giant stands in the level from the start, and the enemy
/// list stays the enemies that come and go.
void AddGiantsToReport(nlohmann::json& list);

}  // namespace game
