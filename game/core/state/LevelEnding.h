#pragma once
// What the rest of the game knows of the level's endings: why a run was
// lost and the component that plays the endings (the ending area's
// TeleportWinObserver implements it; its notifications are in LevelEvents.h). Declared in core so that the game state,
// the launcher, the level clock, the teleport points and the tower handler ask for a loss or a win without including
// the ending, which stands above them all.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace game {

/// Why a run was lost; passed to HandleLose and shown by the lose scene.
enum class LoseCondition : int { TIMEOUT = 0, BALLS = 1, LIVES = 2 };

const char* ToString(LoseCondition c);

class LevelEnding : public engine::Component {
 public:
  /// Starts the helipad win unless an ending is playing. Called by the won
  /// "TeleportEnd" point; safe from any per-frame step.
  virtual void HandleWin() = 0;
  /// Starts the loss for condition unless an ending is playing. Called by the
  /// launcher (BALLS), the game state (LIVES) and the level clock (TIMEOUT),
  /// which may ask every frame; safe from any per-frame or contact call.
  virtual void HandleLose(LoseCondition condition) = 0;
  /// The running ending's end scene exists (none outside endings); the level
  /// clock asks for the TIMEOUT loss only while it does not. Safe at any time.
  virtual bool endSceneShown() const = 0;
};

}  // namespace game

template <>
struct engine::EnumNames<game::LoseCondition> {
  static constexpr std::pair<const char*, game::LoseCondition> kNames[] = {{"TIMEOUT", game::LoseCondition::TIMEOUT},
                                                                           {"BALLS", game::LoseCondition::BALLS},
                                                                           {"LIVES", game::LoseCondition::LIVES}};
};
