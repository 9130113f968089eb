#include "game/gameplay/hud/BallLivesWarningManager.h"

namespace game {

void BallLivesWarningManager::IssueWarning(WarningType type, int value) {
  if (type == WarningType::BALLS)
    m_ballsQueue.push_back({type, value});
  else if (type == WarningType::LIVES)
    m_LivesQueue.push_back({type, value});
}

}  // namespace game
