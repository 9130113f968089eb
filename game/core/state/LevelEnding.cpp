/*
 * Maps each loss reason to its enumerator's name.
 */
#include "game/core/state/LevelEnding.h"

namespace game {

const char* ToString(LoseCondition c) {
  switch (c) {
    case LoseCondition::TIMEOUT:
      return "TIMEOUT";
    case LoseCondition::BALLS:
      return "BALLS";
    case LoseCondition::LIVES:
      return "LIVES";
  }
  // Reached by an int cast from outside 0 to 2.
  return "?";
}

}  // namespace game
