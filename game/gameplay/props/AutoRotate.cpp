/*
 * Works out one angle per frame, Speed times the frame time, and gives it to each flagged axis.
 */
#include "game/gameplay/props/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void AutoRotate::OnUpdate() {
  const float step = Speed * engine::Time::DeltaTime();
  // With Speed 5 and a 0.02 s frame a flagged axis gets 0.1 degrees; an unflagged one gets zero.
  transform()->Rotate(engine::Vector3(RotateOnX ? step : 0.0f, RotateOnY ? step : 0.0f, RotateOnZ ? step : 0.0f),
                      engine::Space::Self);
}

void AutoRotate::Reflect(engine::TypeBuilder<AutoRotate>& t) {
  t.Field("Speed", &AutoRotate::Speed)
      .Field("RotateOnX", &AutoRotate::RotateOnX)
      .Field("RotateOnY", &AutoRotate::RotateOnY)
      .Field("RotateOnZ", &AutoRotate::RotateOnZ);
}

}  // namespace game
