#pragma once
// The three key colours and what each one reads and writes in the game state.
// A spawner, a key and the lock all tell a colour by a word in a scene
// object's name (case-sensitive), and they all walk the colours in this order:
// copper, jade, crystal.
#include <string>

#include "game/core/state/DataStorage.h"

namespace game {

struct KeyColour {
  /// The word in a spawner's or key's object name that gives it this colour.
  const char* word;
  /// The game state's remaining-enemy counter of the colour: the key comes once it is at or below 0.
  int DataStorage::*counter;
  /// The game state's collected flag of the colour, set by a key and cleared by the lock's reset pass.
  bool DataStorage::*collected;
};

inline constexpr KeyColour kKeyColours[] = {
    {"Brass", &DataStorage::CopperGuysRemaining, &DataStorage::HasCopper},
    {"Emerald", &DataStorage::JadeGuysRemaining, &DataStorage::HasJade},
    {"Diamond", &DataStorage::CrystalGuysRemaining, &DataStorage::HasCrystal},
};
inline constexpr int kKeyColourCount = 3;

/// True when name contains the colour's word (an ordinal substring test).
inline bool NameHasColour(const std::string& name, const KeyColour& c) {
  return name.find(c.word) != std::string::npos;
}

}  // namespace game
