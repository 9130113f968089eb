#pragma once
// Moves one material of the object's mesh renderer to another render queue,
// once, before the first frame: the renderer's own copy changes, the shared
// material stays as it is.
#include "engine/core/Component.h"

namespace game {

class RenderOrderFix : public engine::Component {
 public:
  /// Use _renderQueueValue; otherwise the queue goes down by one.
  bool _useGivenValue = false;
  int _renderQueueValue = 0;
  /// The mesh renderer's material slot; a missing slot (or renderer) changes nothing.
  int _materialIndex = 0;

  /// Before the first frame: sets the queue, then disables itself.
  void OnStart() override;

  static void Reflect(engine::TypeBuilder<RenderOrderFix>& t);
};

}  // namespace game
