/*
 * Turns the three flags of a latched state into a short text.
 */
#include "engine/input/ButtonLatch.h"

namespace engine {

const char* ButtonState::Code() const {
  static const char* const codes[8] = {"", "U", "D", "DU", "H", "HU", "HD", "HDU"};
  // The flags form a three-bit index: held and down give 4 + 2 = 6, "HD".
  return codes[(held ? 4 : 0) | (down ? 2 : 0) | (up ? 1 : 0)];
}

}  // namespace engine
