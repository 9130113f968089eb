#pragma once
// The pointer ray cast every input back end ends its per-frame step with:
// finds the surface the laser rests on, decides which pointer target is
// hovered and sends it enter, stay or exit, and gives the reticle its target
// point and colour. Runs inside the back end's step (order::kInputBackEnd);
// hover calls run synchronously, in the order the steps below give.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "game/core/input/PointerIOBJ.h"

namespace game {

class ControllerPointer;

struct PointerRaycast {
  static constexpr float kRadius = 0.061875f;
  static constexpr float kEnvironmentRange = 200.0f;
  static constexpr float kInteractableRange = 1000.0f;
  /// The occlusion cast reaches this far past the target, so that the target's
  /// own surface is found at the end of the sweep rather than just missed.
  static constexpr float kOcclusionEpsilon = 0.01f;

  /// What one cast decided (for the caller and for tests).
  struct Result {
    engine::Vector3 reticleTarget;  ///< zero: the idle target
    engine::Color reticleColor;
  };

  /// One cast from origin toward ChestBeam::finalPosition. hovered is the back
  /// end's HitInteractableObject, pointerDirection its ray of this frame. A null
  /// reticle is skipped (the caller warns once).
  static Result Run(engine::Vector3 origin, ControllerPointer* reticle, engine::Handle<PointerIOBJ>& hovered,
                    engine::render::Ray& pointerDirection);

  /// Cyan while pointing at a teleport point; else the current speed step's
  /// colour while the game state exists; else white (also for a step outside the table).
  static engine::Color ReticleColor();

  /// A hovered target that still counts (not destroyed, nor its object).
  static PointerIOBJ* LiveTarget(const engine::Handle<PointerIOBJ>& h);
};

}  // namespace game
