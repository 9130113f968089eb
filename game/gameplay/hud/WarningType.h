#pragma once
// A queued floating warning (its two kinds are core's WarningType).
#include "game/core/state/CounterWarnings.h"

namespace game {

/// A queued warning; Value is the number of items left plus one.
struct Warning {
  WarningType Type = WarningType::BALLS;
  int Value = 0;
  friend bool operator==(const Warning&, const Warning&) = default;
};

}  // namespace game
