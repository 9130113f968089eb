#include "game/core/input/InputTypes.h"

#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/ControllerWorldForward.h"
#include "game/core/input/Controls.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/ExecutionOrder.h"
#include "game/core/input/OculusControls.h"
#include "game/core/input/PointerIOBJ.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/UIShotDisabler.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/ViveFocusControls.h"
#include "game/core/platform/CameraManager.h"

namespace game {

namespace {

// The fields every back end inherits, declared on the concrete type.
template <class T>
void DeclareControlsFields(engine::TypeBuilder<T>& b) {
  b.Field("controllerTransform", static_cast<engine::Handle<engine::Transform> T::*>(&Controls::controllerTransform));
  b.Field("m_animRig", static_cast<engine::Handle<engine::anim::Animator> T::*>(&Controls::m_animRig));
  b.Field("controlsImage", static_cast<std::shared_ptr<engine::render::Sprite> T::*>(&Controls::controlsImage));
}

template <class T>
void DeclarePointerFields(engine::TypeBuilder<T>& b) {
  b.Field("currentlyActive", static_cast<bool T::*>(&PointerIOBJ::currentlyActive));
}

// The Vive, Daydream and Vive Focus back ends.
void RegisterViveDaydreamFocusBackEnds() {
  using engine::TypeRegistry;
  {
    auto b = TypeRegistry::Register<ViveControls>("ViveControls").Priority(order::kInputBackEnd);
    DeclareControlsFields(b);
    b.Field("hmd", &ViveControls::hmd)
        .Field("controllerPointer", &ViveControls::controllerPointer)
        .Field("triggerButton", &ViveControls::triggerButton)
        .Field("menuButton", &ViveControls::menuButton)
        .Field("rotateLeftButton", &ViveControls::rotateLeftButton)
        .Field("rotateRightButton", &ViveControls::rotateRightButton)
        .Field("ballSpeedIncreasedButton", &ViveControls::ballSpeedIncreasedButton)
        .Field("ballSpeedDecreasedButton", &ViveControls::ballSpeedDecreasedButton)
        .Field("triggerButtons", &ViveControls::triggerButtons)
        .Field("DpadRightButtons", &ViveControls::DpadRightButtons)
        .Field("DpadLeftButtons", &ViveControls::DpadLeftButtons)
        .Field("menuButtons", &ViveControls::menuButtons)
        .Method("OnConnectedChanged", &ViveControls::OnConnectedChanged);
  }
  {
    auto b = TypeRegistry::Register<DaydreamControls>("DaydreamControls").Priority(order::kInputBackEnd);
    DeclareControlsFields(b);
    b.Field("controller", &DaydreamControls::controller)
        .Field("hmd", &DaydreamControls::hmd)
        .Field("controllerPointer", &DaydreamControls::controllerPointer)
        .Field("touchpadButtons", &DaydreamControls::touchpadButtons)
        .Field("DpadUpButtons", &DaydreamControls::DpadUpButtons)
        .Field("DpadDownButtons", &DaydreamControls::DpadDownButtons)
        .Field("DpadRightButtons", &DaydreamControls::DpadRightButtons)
        .Field("DpadLeftButtons", &DaydreamControls::DpadLeftButtons)
        .Field("menuButtons", &DaydreamControls::menuButtons)
        .Field("swipeTime", &DaydreamControls::swipeTime)
        .Field("swipeLength", &DaydreamControls::swipeLength)
        .Field("deadzone", &DaydreamControls::deadzone);
  }
  {
    auto b = TypeRegistry::Register<WaveControls>("WaveControls").Priority(order::kInputBackEnd);
    DeclareControlsFields(b);
    b.Field("controller", &WaveControls::controller)
        .Field("hmd", &WaveControls::hmd)
        .Field("controllerPointer", &WaveControls::controllerPointer)
        .Field("triggerButtons", &WaveControls::triggerButtons)
        .Field("bumperButtons", &WaveControls::bumperButtons)
        .Field("touchpadButtons", &WaveControls::touchpadButtons)
        .Field("DpadUpButtons", &WaveControls::DpadUpButtons)
        .Field("DpadDownButtons", &WaveControls::DpadDownButtons)
        .Field("DpadRightButtons", &WaveControls::DpadRightButtons)
        .Field("DpadLeftButtons", &WaveControls::DpadLeftButtons)
        .Field("menuButtons", &WaveControls::menuButtons)
        .Field("swipeTime", &WaveControls::swipeTime)
        .Field("swipeLength", &WaveControls::swipeLength)
        .Field("deadzone", &WaveControls::deadzone);
  }
}

}  // namespace

void RegisterInputTypes() {
  RegisterViveDaydreamFocusBackEnds();
  using engine::TypeRegistry;
  {
    auto b = TypeRegistry::Register<Controls>("Controls").Priority(order::kInputBackEnd);
    DeclareControlsFields(b);
  }
  {
    auto b = TypeRegistry::Register<OculusControls>("OculusControls").Priority(order::kInputBackEnd);
    DeclareControlsFields(b);
    b.Field("trackedRemote", &OculusControls::trackedRemote)
        .Field("controller", &OculusControls::controller)
        .Field("controllerLeft", &OculusControls::controllerLeft)
        .Field("controllerRight", &OculusControls::controllerRight)
        .Field("hmd", &OculusControls::hmd)
        .Field("controllerPointer", &OculusControls::controllerPointer)
        .Field("triggerButtons", &OculusControls::triggerButtons)
        .Field("bumperButtons", &OculusControls::bumperButtons)
        .Field("touchpadButtons", &OculusControls::touchpadButtons)
        .Field("DpadUpButtons", &OculusControls::DpadUpButtons)
        .Field("DpadDownButtons", &OculusControls::DpadDownButtons)
        .Field("DpadRightButtons", &OculusControls::DpadRightButtons)
        .Field("DpadLeftButtons", &OculusControls::DpadLeftButtons)
        .Field("menuButtons", &OculusControls::menuButtons)
        .Field("swipeTime", &OculusControls::swipeTime)
        .Field("swipeLength", &OculusControls::swipeLength)
        .Field("deadzone", &OculusControls::deadzone)
        .Field("controlsImageGear", &OculusControls::controlsImageGear);
  }
  // The Touch-controller back ends (Rift, Quest).
  {
    auto b = TypeRegistry::Register<RiftControls>("RiftControls").Priority(order::kInputBackEnd);
    DeclareControlsFields(b);
    OculusTouchControls::DeclareFields(b);
  }
  {
    auto b = TypeRegistry::Register<QuestControls>("QuestControls").Priority(order::kInputBackEnd);
    DeclareControlsFields(b);
    OculusTouchControls::DeclareFields(b);
  }
  {
    auto b = TypeRegistry::Register<PointerIOBJ>("PointerIOBJ");
    DeclarePointerFields(b);
  }
  {
    auto b = TypeRegistry::Register<UIShotDisabler>("UIShotDisabler");
    DeclarePointerFields(b);
  }
  TypeRegistry::Register<ControllerWorldForward>("ControllerWorldForward").Priority(order::kControllerWorldForward);
  TypeRegistry::Register<ChestBeam>("ChestBeam").Priority(order::kChestBeam);
  TypeRegistry::Register<ControllerPointer>("ControllerPointer")
      .Priority(order::kReticle)
      .Field("controller", &ControllerPointer::controller)
      .Field("camManager", &ControllerPointer::camManager);
}

}  // namespace game
