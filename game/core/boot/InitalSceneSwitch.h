#pragma once
// The boot controller: shows the splash while the player rig chooses its
// headset rig, loads the game scene (build index 1) additively in the
// background and hands over to it behind a held black fade, then sets
// DataStorage::SPLASHES_DONE. Kept across the load.
//
// Timeline once both the rig and the camera manager report ready (t = 0):
// the load is requested at 4.5 s at low priority; when the splash ends the
// view turns black and holds, 0.4 s later the priority goes high; once the
// load is done the priority returns to normal, the splash is removed, Timer
// is switched on and SPLASHES_DONE is set.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Static.h"
#include "nlohmann/json.hpp"

namespace game {

class PlayerController;
class CameraManager;
class FakeSplash;

class InitalSceneSwitch : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<InitalSceneSwitch>& t);

  /// Seconds after both are ready before the load routine starts.
  static constexpr float kLoadAfter = 3.0f;
  /// Further seconds the load routine waits before requesting the load.
  static constexpr float kLoadDelay = 1.5f;
  /// Seconds between the black fade and raising the priority.
  static constexpr float kBlackBeforeHigh = 0.4f;
  static constexpr int kTargetFrameRate = 999;

  // Scene data.
  engine::Handle<PlayerController> playerController;
  engine::Handle<CameraManager> cameraManager;
  engine::Handle<FakeSplash> fakeSplash;
  engine::Handle<engine::GameObject> RealSplash;
  /// Inactive during the boot; switched on at its end.
  engine::Handle<engine::GameObject> Timer;
  /// The game scene's load request; null until it is made.
  std::shared_ptr<engine::AsyncOperation> ret;

  /// The boot controller of the running boot, for the state report (or null).
  static InitalSceneSwitch* instanceForReport() { return current_.get().get(); }
  /// Times (seconds since start) of the boot's steps, -1 until reached.
  nlohmann::json ReportState() const;

 public:
  /// Frame rate, kept across loads, starts the splash and the boot routine.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Routine Boot();
  engine::Routine CountToLoad();
  engine::Routine LoadGameScene();
  bool BothReady() const;
  void Mark(const char* step);

  bool requested_ = false;
  bool counting_ = false;
  nlohmann::json times_ = nlohmann::json::object();
  static engine::Static<engine::Handle<InitalSceneSwitch>> current_;
};

}  // namespace game
