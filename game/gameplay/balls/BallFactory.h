#pragma once
// Makes balls: the ball template, created hidden at a position as a child of
// the factory's object (Ball::OnCreate hides it). The launcher and the AI
// opponent then launch it.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace game {

class Ball;

class BallFactory : public engine::Component {
 public:
  /// The ball's object template; authored.
  engine::TemplateRef Ball_Template;

  /// Creates the template at position, unrotated, under the factory's object,
  /// and returns its Ball (direction is not used). Null, with an error line,
  /// when the template is missing or carries no Ball. Safe in any per-frame call.
  Ball* CreateBall(engine::Vector3 position, engine::Vector3 direction);

  static void Reflect(engine::TypeBuilder<BallFactory>& t);
};

}  // namespace game
