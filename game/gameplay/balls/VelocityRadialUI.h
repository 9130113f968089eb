#pragma once
// The head-up display of the speed step. Snapped (the default): a row of step
// images lit up to the current step and greyed beyond it, and one label image
// per step of which only the current one shows. Radial: a fill image easing
// toward the ball speed as a fraction. It lives in the boot scene, keeps its
// object across loads and waits for the game state.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class DataStorage;

class VelocityRadialUI : public engine::Component {
 public:
  enum class UI_Type : int { Radial = 0, Snapped = 1 };

  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<VelocityRadialUI>& t);

  /// Rate of the Radial form's easing (the smooth-step parameter is frame time x this).
  static constexpr float kRadialEase = 28.0f;
  /// The grey of an unlit step image: its colour's luminance, times this (alpha included).
  static constexpr float kGreyScale = 0.8f;

  /// Authored: the Radial form's fill image and text.
  engine::Handle<engine::ui::Image> RadialMaskImage;
  engine::Handle<engine::ui::Text> RadialText;
  /// Authored: entries 1 to 4 are the step images; entry 0 is left alone.
  std::vector<engine::Handle<engine::ui::Image>> SnapImages;
  /// Authored: entry i labels step i + 1.
  std::vector<engine::Handle<engine::ui::Image>> TextReplacementImages;
  /// The authored colours of SnapImages 1 onward (entry k - 1 holds image k), taken when created.
  std::vector<engine::Color> OriginalColor;
  /// (Ball_Velocity - 2) / 33: the step as a fraction.
  float m_velocityPercent = 0.0f;
  /// The game state, taken once it exists.
  engine::Handle<DataStorage> m_storage;
  UI_Type uiType = UI_Type::Snapped;

  /// The grey an unlit step image of colour c shows.
  static engine::Color Grey(engine::Color c);
  /// 1 to 4: the first step whose percent / 100 is approximately fraction; 1 when none is.
  static int StepCount(float fraction);

  /// Keeps the object across loads and sets the form up.
  void OnCreate() override;
  /// Follows the ball speed (nothing until the game state exists).
  void OnLateUpdate() override;

 private:
  void SetUpSnapped();
  void SetUpRadial();
  void ShowSnapped(int count);
};

}  // namespace game

template <>
struct engine::EnumNames<game::VelocityRadialUI::UI_Type> {
  static constexpr std::pair<const char*, game::VelocityRadialUI::UI_Type> kNames[] = {
      {"Radial", game::VelocityRadialUI::UI_Type::Radial}, {"Snapped", game::VelocityRadialUI::UI_Type::Snapped}};
};
