#pragma once
// The floating low-ammunition and low-lives warnings. For now only the queues
// that IssueWarning fills; showing them comes with the counters gameplay.
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/hud/WarningType.h"

namespace game {

class BallLivesWarningManager : public engine::Component {
 public:
  /// Pending warnings, oldest first.
  std::vector<Warning> m_ballsQueue;
  std::vector<Warning> m_LivesQueue;

  /// Appends {type, value} to the queue of its kind; any other type is ignored.
  /// Safe from any per-frame step.
  void IssueWarning(WarningType type, int value);
};

}  // namespace game
