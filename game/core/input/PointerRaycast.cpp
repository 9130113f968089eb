#include "game/core/input/PointerRaycast.h"

#include "engine/core/CachedLayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/PointerCast.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/core/state/LevelGates.h"

namespace game {

namespace {

// The environment cast skips the pointer's own layers. Its list spells
// "PointerInteractObj"; the project defines only "PointerInteractOBJ", so that
// name adds nothing and the environment cast does stop on a hovered target
// (otherwise a target with nothing behind it would be exited and entered again
// every frame).
// The casts run every frame: the masks are looked up once per settings change.
int EnvironmentMask() {
  static const engine::CachedLayerMask mask{"PointerInteractObj", "UI", "Ignore Raycast", "Balls", "Player"};
  return ~mask.get();
}
int InteractableMask() {
  static const engine::CachedLayerMask mask{"PointerInteractOBJ"};
  return mask.get();
}
int OcclusionMask() {
  static const engine::CachedLayerMask mask{"PointerInteractOBJ", "Default", "UI"};
  return mask.get();
}

void Exit(engine::Handle<PointerIOBJ>& hovered) {
  PointerIOBJ* t = PointerRaycast::LiveTarget(hovered);
  hovered = nullptr;
  if (t) t->OnPointerExit();
}

}  // namespace

PointerIOBJ* PointerRaycast::LiveTarget(const engine::Handle<PointerIOBJ>& h) {
  PointerIOBJ* t = h.get();
  if (!t || t->isDestroyed() || t->gameObject()->isDestroyed()) return nullptr;
  return t;
}

engine::Color PointerRaycast::ReticleColor() {
  if (LevelGates::PointingAtTeleporter) return {0, 1, 1, 1};
  if (DataStorage* ds = DataStorage::instance.get().get())
    return ColorAt(Design_Constants::BALL_VELOCITY_COLORS.get(), ds->currentSpeedIterator);
  return engine::Color::white();
}

PointerRaycast::Result PointerRaycast::Run(engine::Vector3 origin, ControllerPointer* reticle,
                                           engine::Handle<PointerIOBJ>& hovered,
                                           engine::render::Ray& pointerDirection) {
  const engine::Vector3 idle = engine::Vector3::zero();
  engine::Vector3 target = idle;
  pointerDirection = engine::render::Ray(origin, ChestBeam::finalPosition.get() - origin);
  const engine::render::Ray& ray = pointerDirection;

  // Environment: where the laser rests when no target takes it.
  if (auto env = PointerCast::SphereCast(ray, kRadius, kEnvironmentRange, EnvironmentMask())) {
    target = env->point;
  } else {
    if (LiveTarget(hovered)) Exit(hovered);
    target = idle;
  }

  bool hoverKept = false;
  if (auto hit = PointerCast::SphereCast(ray, kRadius, kInteractableRange, InteractableMask())) {
    // Something on the pointer layers or in the way in front of the target
    // hides it. A miss of the occlusion cast means nothing hides it.
    auto occ = PointerCast::SphereCast(ray, kRadius, hit->distance + kOcclusionEpsilon, OcclusionMask());
    bool hidden = occ && occ->hitObject != hit->hitObject;
    if (!hidden) {
      hoverKept = true;
      // A target destroyed earlier in this frame is still found on its object
      // until the frame ends; it counts as absent and is never called.
      PointerIOBJ* candidate =
          hit->colliderObject ? LiveTarget(hit->colliderObject->GetComponent<PointerIOBJ>()) : nullptr;
      PointerIOBJ* current = LiveTarget(hovered);
      if (current && current != candidate) {
        Exit(hovered);
        target = idle;
      }
      hovered = candidate;
      if (candidate) {
        if (candidate->currentlyActive)
          candidate->OnPointerStay();
        else
          candidate->OnPointerEnter();
        target = hit->point;
      }
    }
  }
  if (!hoverKept && LiveTarget(hovered)) {
    target = idle;
    Exit(hovered);
  }

  Result r{target, ReticleColor()};
  if (reticle) {
    reticle->SetPointerPosition(r.reticleTarget);
    reticle->SetPointerColor(r.reticleColor);
  }
  return r;
}

}  // namespace game
