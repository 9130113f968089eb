#include "game/gameplay/tutorial/TutorialCardMenu.h"

namespace game {

engine::Static<bool> TutorialCardMenu::ShowingTutorialCard{false};
engine::Static<bool> TutorialCardMenu::CanShowTutorialCard{true};
engine::Static<bool> TutorialCardMenu::closedThisFrame{false};

}  // namespace game
