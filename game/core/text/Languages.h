#pragma once
// The column numbers of the text table's resource. Column 0 holds the key, so
// SYSTEM is never loaded as a language; ENGLISH_US is the one the game uses.
namespace game {

enum class Languages : int { SYSTEM = 0, ENGLISH_US = 1 };

}  // namespace game
