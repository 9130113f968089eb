#pragma once
// The two kinds of floating warning.
namespace game {

enum class WarningType : int { BALLS = 0, LIVES = 1 };

/// A queued warning; Value is the number of items left plus one.
struct Warning {
  WarningType Type = WarningType::BALLS;
  int Value = 0;
  friend bool operator==(const Warning&, const Warning&) = default;
};

}  // namespace game
