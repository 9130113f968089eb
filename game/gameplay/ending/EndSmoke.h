#pragma once
// The helipad's smoke: its start colour tells whether the helipad win is open
// (CanWinColor from the frame the level is won, CannotWinColor again once an
// ending's reset has cleared the win).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class DataStorage;

class EndSmoke : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<EndSmoke>& t);

  /// The particle system on this object, taken when created.
  engine::Handle<engine::render::ParticleSystem> particles;
  /// The start colours while the win is closed and open; authored.
  engine::Color CannotWinColor = engine::Color::red();
  engine::Color CanWinColor = engine::Color::green();
  /// The value of DataStorage::GameWon last acted on.
  bool lastCheck = false;

 public:
  /// Takes the particle system, and the win flag if the game state exists yet.
  void OnCreate() override;
  /// Follows the win flag; does nothing while there is no game state.
  void OnUpdate() override;

 private:
  DataStorage* Storage();
  engine::Handle<DataStorage> storage_;
};

}  // namespace game
