#pragma once
// A button tester on the live back end: Action Pressed turns the object's own
// material green; Back Pressed turns it yellow when DPadDown is Pressed in the
// same frame, else red (Back wins over Action in one frame). The colour then
// eases toward grey (factor frame time x 2). Without a live back end or a
// renderer it skips the frame (one warning).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

namespace game {

class TestControls : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TestControls>& t);

  /// Takes the own renderer.
  void OnCreate() override;
  /// Sets the press colours, then eases toward grey.
  void OnUpdate() override;

 private:
  engine::Handle<engine::render::Renderer> m_renderer;
  bool warned_ = false;
};

}  // namespace game
