#include "game/gameplay/figures/CharacterBehavior.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void CharacterBehavior::Reflect(engine::TypeBuilder<CharacterBehavior>& t) {
  t.Field("m_knockedDown", &CharacterBehavior::m_knockedDown)
      .Field("m_tutorialToken", &CharacterBehavior::m_tutorialToken);
}

}  // namespace game
