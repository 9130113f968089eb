#pragma once
// One thing a pointer is over, as a raycaster reports it: the element or
// object, the raycaster that found it, and what the event system sorts by.
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class BaseRaycaster;

struct RaycastResult {
  Handle<GameObject> gameObject;
  /// The raycaster that reported the hit (its camera and priorities sort it).
  Handle<BaseRaycaster> module;
  /// World distance from the ray's origin.
  float distance = 0;
  /// The order the raycaster appended it in (the last tie-breaker).
  int index = 0;
  /// Drawing order inside the canvas: higher is drawn later, so on top.
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  /// The pointer position the raycaster tested.
  Vector2 screenPosition;

  /// Both the object and the raycaster are still alive.
  bool isValid() const;
  void Clear() { *this = RaycastResult(); }
};

}  // namespace engine::ui
