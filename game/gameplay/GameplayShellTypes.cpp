/*
 * Registers a set of gameplay components by name in the engine's type registry, chaining on the
 * fields to expose and, for two of them, a priority.
 */
#include "engine/core/TypeRegistry.h"
#include "game/core/input/ExecutionOrder.h"
#include "game/gameplay/GameplayShellTypes.h"
#include "game/gameplay/balls/BallLauncher.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"

namespace game {

void RegisterGameplayShellTypes() {
  using engine::TypeRegistry;
  // The field is inherited: the cast turns the member pointer taken through PointerIOBJ into one
  // of TeleportPoint, the type being registered. It compiles only while PointerIOBJ is an
  // accessible, unambiguous and non-virtual base.
  TypeRegistry::Register<TeleportPoint>("TeleportPoint")
      .Field("currentlyActive", static_cast<bool TeleportPoint::*>(&PointerIOBJ::currentlyActive));
  TypeRegistry::Register<BallLauncher>("BallLauncher");
  TypeRegistry::Register<TutorialCardMenu>("TutorialCardMenu").Priority(order::kTutorialCardMenu);
  TypeRegistry::Register<TeleportWinObserver>("TeleportWinObserver");
  TypeRegistry::Register<BallLivesWarningManager>("BallLivesWarningManager");
  TypeRegistry::Register<timer>("timer").Field("IsPaused", &timer::IsPaused);
  TypeRegistry::Register<CharacterBehavior>("CharacterBehavior")
      .Priority(order::kCharacterBehavior)
      .Field("m_knockedDown", &CharacterBehavior::m_knockedDown)
      .Field("m_tutorialToken", &CharacterBehavior::m_tutorialToken);
}

}  // namespace game
