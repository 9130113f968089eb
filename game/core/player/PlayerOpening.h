#pragma once
// The opening, the player rig's collaborator that leads the player from the
// boot into play once per run: black while the level is silenced, the
// shooting gallery at "TeleportStart", black again, the 26 s cutscene, the
// hand-over and the release. The rig owns it, starts its routine when the game
// scene has loaded (PlayerController::Opening) and lends it the fields the
// opening looks up and drives (the hand, the tutorial cards, the intro
// objects, the cutscene objects, the animator, ShouldFadeOut).
//
// It reaches the level only through what core declares: the gates
// (LevelGates), the clocks (LevelClock), the start point (PlacementPoint),
// the gallery (ShootingGallery), the balls (LaunchedBall) and the pickups
// (CollectablePickup).
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class CamFX_BlackFade;
class PlayerController;
class ShootingGallery;

class PlayerOpening {
 public:
  /// Seconds of the opening cutscene.
  static constexpr float kCutsceneSeconds = 26.0f;

  explicit PlayerOpening(PlayerController& rig) : rig_(&rig) {}
  PlayerOpening(const PlayerOpening&) = delete;
  PlayerOpening& operator=(const PlayerOpening&) = delete;

  /// Checks "TeleportStart" before the routine starts: missing or at the
  /// origin is an error, and the routine then does not wait for the placement.
  void CheckStartPoint();
  /// The opening routine, run on the rig; its first step runs inside the
  /// start call.
  engine::Routine Run();
  /// The skip test of the gallery and the cutscene: the desktop skip key
  /// (backslash) went down this frame, or the live back end reads Action,
  /// Back or Menu as Pressed. Without a back end only the key counts.
  static bool SkipPressed();
  /// The moments reached so far, in seconds since the start ("gallery",
  /// "cutscene", "handOver", "play", "released").
  void Report(nlohmann::json& out) const;

 private:
  void SilenceLevel();
  void StartGallery();
  void CloseCutscene();
  void HandOverToPlay();
  /// Plays the black fade and notes it as the opening's own.
  void PlayOwnFade();
  void Mark(const char* moment);

  PlayerController* rig_;
  // The routine's own state.
  /// The black fade in slot 0 of the screen effects; its alpha is read and written.
  engine::Handle<CamFX_BlackFade> fade;
  /// The gallery is still running.
  bool continueGallery = true;
  /// The scene's gallery, found by type; forgotten at the release.
  engine::Handle<ShootingGallery> gallery;
  /// Cutscene time left (seconds).
  float remaining = kCutsceneSeconds;
  /// The cutscene's closing fade has been started.
  bool startFade = false;
  /// The start point cannot place the rig visibly (missing or at the origin):
  /// the routine does not wait for the placement.
  bool waitForStartPlacement_ = true;
  /// The fade's play count right after the opening last played it; the
  /// release forces off only a fade that has not been played since.
  int ownFadePlays_ = -1;
  std::map<std::string, double> openingTimes_;
};

}  // namespace game
