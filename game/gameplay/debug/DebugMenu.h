#pragma once
// The D-pad form of the physics tuning menu: D-pad down and up select a
// quantity (wrapping), left and right change it by a step, and three-
// dimensional text meshes show the mode and the last values. A handled press
// blocks every D-pad press for debounce seconds. Values are not limited.
// It is never part of the level as played: its left and right are the
// touchpad edges that also snap-turn the player.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"
#include "game/gameplay/debug/CurrentlyEditingDebugType.h"

namespace game {

class DataStorage;

class DebugMenu : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DebugMenu>& t);

  /// The material step of left and right.
  static constexpr float ADJUST_AMOUNT = 0.1f;

  /// The quantity being edited; authored start value.
  CurrentlyEditingDebugType CURRENT_EDITING_TARGET = CurrentlyEditingDebugType::Ball_Friction;
  /// The same selection as an index; 0 at start whatever the authored quantity.
  int CurrentEditingTargetState = 0;
  engine::Handle<engine::render::TextMesh> Title;
  engine::Handle<engine::render::TextMesh> CurrentTargetFriction;
  engine::Handle<engine::render::TextMesh> CurrentTargetBounciness;
  engine::Handle<engine::render::TextMesh> CurrentBallVelocity;
  /// Seconds of the pause after a handled press.
  float debounce = 0.05f;
  /// False during the pause.
  bool canPress = true;

  /// "Current Mode: " + value, and the three value texts. Safe anywhere.
  void UpdateTitleText(const std::string& value);
  void UpdateFrictionText(const std::string& value);
  void UpdateBouncinessText(const std::string& value);
  void UpdateVelocityText(const std::string& value);

  /// The four D-pad buttons of the live back end, in the order down, up,
  /// left, right; each Pressed one is handled. Nothing while paused or while
  /// the back end or the game state is missing.
  void OnUpdate() override;

 private:
  void Select(int index);
  void Change(DataStorage& ds, int value);
  void StartPause();
  engine::Routine Pause();
};

}  // namespace game
