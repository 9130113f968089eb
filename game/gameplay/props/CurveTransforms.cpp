/*
 * Turns elapsed time into a progress value and passes it to Set, which writes the local pose from
 * the three curves. The end of a run is tested after the pose is written, so the final pose is in
 * place before the component stops or starts over.
 */
#include "game/gameplay/props/CurveTransforms.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

void CurveTransforms::Set(float progress) {
  engine::Transform* t = transform();
  // The max fields are spans added to min, not end values: min 1, max 1 and a curve value of 1
  // give 2.
  t->SetLocalPosition(translateMin + translateMax * tranlateCurve.Evaluate(progress));
  t->SetLocalScale(scaleMin + scaleMax * scaleCurve.Evaluate(progress));
  t->SetLocalRotation(engine::Quaternion::Euler(rotationMin + rotationMax * rotationCurve.Evaluate(progress)));
}

void CurveTransforms::OnUpdate() {
  timer_ += engine::Time::DeltaTime();
  // A run without length is over as soon as it starts; dividing by it would
  // give infinity or NaN and leave the pose undefined.
  float progress = duration > 0.0f ? engine::Mathf::Clamp01(timer_ / duration) : 1.0f;
  // Flipped after clamping, so 3 s into a 4 s reversed run gives 0.25.
  if (reverse) progress = 1.0f - progress;
  Set(progress);

  const bool runOver = reverse ? progress <= 0.0f : progress >= 1.0f;
  if (!runOver) return;
  if (!repeat) {
    SetEnabled(false);
    return;
  }
  // Time past the end is dropped, not carried into the next run.
  timer_ = 0.0f;
  // Flipping here lets the next run set out from the end this one reached.
  if (pingpong) reverse = !reverse;
}

void CurveTransforms::Reflect(engine::TypeBuilder<CurveTransforms>& t) {
  t.Field("rotationCurve", &CurveTransforms::rotationCurve)
      .Field("tranlateCurve", &CurveTransforms::tranlateCurve)
      .Field("scaleCurve", &CurveTransforms::scaleCurve)
      .Field("rotationMin", &CurveTransforms::rotationMin)
      .Field("rotationMax", &CurveTransforms::rotationMax)
      .Field("translateMin", &CurveTransforms::translateMin)
      .Field("translateMax", &CurveTransforms::translateMax)
      .Field("scaleMin", &CurveTransforms::scaleMin)
      .Field("scaleMax", &CurveTransforms::scaleMax)
      .Field("repeat", &CurveTransforms::repeat)
      .Field("reverse", &CurveTransforms::reverse)
      .Field("pingpong", &CurveTransforms::pingpong)
      .Field("duration", &CurveTransforms::duration);
}

}  // namespace game
