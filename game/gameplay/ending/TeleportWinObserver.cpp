#include "game/gameplay/ending/TeleportWinObserver.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

engine::Static<bool> TeleportWinObserver::PlayingEndAnimation{false};
engine::Static<engine::Event<>> TeleportWinObserver::OnEndingDestroyManagement;
engine::Static<engine::Event<>> TeleportWinObserver::OnTimerReset;

const char* ToString(TeleportWinObserver::LoseCondition c) {
  switch (c) {
    case TeleportWinObserver::LoseCondition::TIMEOUT: return "TIMEOUT";
    case TeleportWinObserver::LoseCondition::BALLS: return "BALLS";
    case TeleportWinObserver::LoseCondition::LIVES: return "LIVES";
  }
  return "?";
}

void TeleportWinObserver::HandleLose(LoseCondition condition) {
  engine::Log::Info(std::string("TeleportWinObserver: HandleLose ") + ToString(condition));
}

void TeleportWinObserver::HandleWin() { engine::Log::Info("TeleportWinObserver: HandleWin"); }

}  // namespace game
