/*
 * Turns a lose condition into the one authored object that shows it.
 */
#include "game/gameplay/hud/LossConditions.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void LossConditions::Reflect(engine::TypeBuilder<LossConditions>& t) {
  t.Field("OutOfBallsOBJ", &LossConditions::OutOfBallsOBJ)
      .Field("OutOfLivesOBJ", &LossConditions::OutOfLivesOBJ)
      .Field("OutOfTimeOBJ", &LossConditions::OutOfTimeOBJ);
}

void LossConditions::SetLossCondition(LoseCondition condition) {
  // Stays null when the matching handle yields no object or the value is none of the three cases;
  // the call then changes nothing.
  engine::GameObject* shown = nullptr;
  switch (condition) {
    case LoseCondition::TIMEOUT:
      shown = OutOfTimeOBJ.get();
      break;
    case LoseCondition::BALLS:
      shown = OutOfBallsOBJ.get();
      break;
    case LoseCondition::LIVES:
      shown = OutOfLivesOBJ.get();
      break;
  }
  if (shown) shown->SetActive(true);
}

}  // namespace game
