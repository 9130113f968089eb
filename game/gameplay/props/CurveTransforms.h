#pragma once
// A local animation driven by three curves over progress 0..1: position,
// scale and rotation are each min + max x curve(progress). A run lasts
// duration seconds; at its end the component stops (keeping the last pose)
// or, with repeat, starts again, turning round each time with pingpong.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class CurveTransforms : public engine::Component {
 public:
  engine::anim::AnimationCurve rotationCurve;
  engine::anim::AnimationCurve tranlateCurve;
  engine::anim::AnimationCurve scaleCurve;
  /// Local Euler angles (degrees) = rotationMin + rotationMax x rotationCurve(progress).
  engine::Vector3 rotationMin;
  engine::Vector3 rotationMax;
  /// Local position = translateMin + translateMax x tranlateCurve(progress).
  engine::Vector3 translateMin;
  engine::Vector3 translateMax;
  /// Local scale = scaleMin + scaleMax x scaleCurve(progress).
  engine::Vector3 scaleMin{1, 1, 1};
  engine::Vector3 scaleMax{1, 1, 1};
  /// Start a new run at the end of one.
  bool repeat = false;
  /// Runs go from progress 1 to 0; flipped at the end of each run with repeat and pingpong.
  bool reverse = false;
  bool pingpong = false;
  /// Seconds per run; zero or less plays each run as finished at once.
  float duration = 0.0f;

  /// Places the object at progress (0..1): position, then scale, then rotation.
  void Set(float progress);
  /// Each frame: advances the run, places the object, handles the end of a run.
  void OnUpdate() override;

  /// Seconds into the current run.
  float timer() const { return timer_; }

  static void Reflect(engine::TypeBuilder<CurveTransforms>& t);

 private:
  float timer_ = 0.0f;
};

}  // namespace game
