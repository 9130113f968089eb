#pragma once
// The input back end of Oculus Quest with its Touch controllers: the Rift back
// end (see RiftControls.h) with the buttons read by virtual masks of the kit's
// active controller, the hand trigger as the bumper, Two as the speed step,
// One as the menu button and the right stick's click as the touchpad button.
// Runs at order::kInputBackEnd.
#include "game/core/input/RiftControls.h"

namespace game {

class QuestControls : public OculusTouchControls {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<QuestControls>& t);

  /// The hand object of the Quest rig: both the orientation and the
  /// pointer-transform queries read it, so the Quest rig needs only one.
  static constexpr const char* kHandObjectName = "QuestTrackedRemote";

 protected:
  void FillButtonRows() override;
  const char* HandObjectName() const override { return kHandObjectName; }
  const char* BackEndName() const override { return "QuestControls"; }

 private:
  void SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id);
};

}  // namespace game
