/*
 * Turns the authored template into a live ball: the object is placed at the given position under
 * the factory, then its Ball component is looked up and handed back for the caller to launch.
 */
#include "game/gameplay/balls/BallFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/gameplay/balls/Ball.h"

namespace game {

void BallFactory::Reflect(engine::TypeBuilder<BallFactory>& t) {
  t.Field("Ball_Template", &BallFactory::Ball_Template);
}

Ball* BallFactory::CreateBall(engine::Vector3 position, engine::Vector3) {
  if (!Ball_Template) {
    engine::Log::Error("BallFactory on \"" + gameObject()->name() + "\": Ball_Template is not set; no ball made");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(Ball_Template, position, engine::Quaternion::identity(), transform());
  Ball* ball = go ? go->GetComponent<Ball>() : nullptr;
  if (go && !ball) {
    engine::Log::Error("BallFactory: template \"" + Ball_Template.name + "\" has no Ball component; no ball made");
    // The instance already exists here, so it is destroyed rather than left under the factory.
    engine::Destroy(go);
  }
  return ball;
}

}  // namespace game
