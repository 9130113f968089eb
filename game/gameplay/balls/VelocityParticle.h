#pragma once
// The speed flash near the hand: whenever the speed step changes, the
// renderer on this object takes that step's material and its colour fades in
// from clear to white (exponentially, at 6 a second) and back out to clear
// (at 12 a second). A change while the flash stands at white only swaps the
// material; any other change restarts the fade from clear. The flash lives on
// the boot scene's rig and does nothing until the game state exists.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

class VelocityParticle : public engine::Component {
 public:
  enum class FadeState : int { FadingIn = 0, Standing = 1, FadingOut = 2 };

  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<VelocityParticle>& t);

  /// Seconds the flash holds white between fading in and fading out.
  static constexpr float fadeTime = 0.0f;
  /// The fade-in rate (per second); the fade-out runs at twice it.
  static constexpr float kSpeedUp = 6.0f;
  /// Seconds after enabling until the colour is cleared once more.
  static constexpr float kEnableClearDelay = 0.2f;

  /// Authored: one material per speed step, indexed by the step.
  std::vector<std::shared_ptr<engine::render::Material>> VelocityParticles;
  /// The renderer on this object, taken when created; none: the flash does nothing (one warning).
  engine::Handle<engine::render::Renderer> m_renderer;
  /// The running fade; not running when none runs.
  engine::RoutineHandle fadeCo;
  FadeState currentState = FadeState::FadingIn;
  /// The step last shown (as a float, compared with the integer step); 0 at start.
  float lastVelocityIter = 0.0f;

  /// Gives the renderer the step's material and, unless the flash stands at
  /// white, restarts the fade. A step with no material is skipped with one
  /// warning. Safe in any per-frame call.
  void ChangeImage(int iter);
  /// The colour the flash shows now (clear without a renderer).
  engine::Color color() const;

  /// Takes the renderer and clears its colour.
  void OnCreate() override;
  /// Clears the colour again 0.2 s later.
  void OnEnable() override;
  /// Follows the game state's speed step.
  void OnUpdate() override;

 private:
  void SetColor(engine::Color c);
  engine::Routine FadeRoutine();
  engine::Routine ClearLater();
  bool warnedIndex_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::VelocityParticle::FadeState> {
  static constexpr std::pair<const char*, game::VelocityParticle::FadeState> kNames[] = {
      {"FadingIn", game::VelocityParticle::FadeState::FadingIn},
      {"Standing", game::VelocityParticle::FadeState::Standing},
      {"FadingOut", game::VelocityParticle::FadeState::FadingOut}};
};
