#pragma once
// The world's enabled raycasters in the order they were enabled (one list
// per world, so every test starts empty). Raycasters add and remove
// themselves; the event system walks a copy, so a raycast may enable or
// disable raycasters.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace engine::ui {

class BaseRaycaster;

class RaycasterRegistry : public Subsystem {
 public:
  /// Adds r at the end (again: it keeps its place).
  void Add(BaseRaycaster* r);
  void Remove(BaseRaycaster* r);
  /// Live raycasters, registration order.
  std::vector<BaseRaycaster*> raycasters() const;

  /// The current world's list (made on first use).
  static RaycasterRegistry& Get();

 private:
  std::vector<Handle<BaseRaycaster>> list_;
};

}  // namespace engine::ui
