#pragma once
// The floating low-ammunition and low-lives warnings. For now the queues that
// IssueWarning fills and the references the warnings will show with (the two
// counter objects and the player's head); showing them comes with the
// counters gameplay. Lives under the player rig in the boot scene, so that the
// launcher, created with the rig, finds it by type.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/gameplay/hud/WarningType.h"

namespace game {

class BallLivesWarningManager : public engine::Component {
 public:
  /// Pending warnings, oldest first.
  std::vector<Warning> m_ballsQueue;
  std::vector<Warning> m_LivesQueue;
  /// The two floating counters; authored.
  engine::Handle<engine::GameObject> m_BallCounterOBJ;
  engine::Handle<engine::GameObject> m_LivesCounterOBJ;
  /// The player's head (the camera manager's centre eye), taken when the manager wakes.
  engine::Handle<engine::Transform> m_PlayerLookCam;

  /// Appends {type, value} to the queue of its kind; any other type is ignored.
  /// Safe from any per-frame step.
  void IssueWarning(WarningType type, int value);

  /// Takes the centre eye of the camera manager (created before it with the rig).
  void OnCreate() override;

  static void Reflect(engine::TypeBuilder<BallLivesWarningManager>& t);
};

}  // namespace game
