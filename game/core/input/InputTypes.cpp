/*
 * Pairs each input component class with its type name and its execution priority. The priorities,
 * not the order of the lines, decide who runs first in a frame.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/input/ControllerCheck.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/ControllerUIPointer.h"
#include "game/core/input/ControllerWorldForward.h"
#include "game/core/input/Controls.h"
#include "game/core/input/ControlsUISwapper.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/HandUI_Assigner.h"
#include "game/core/input/OculusControls.h"
#include "game/core/input/PointerIOBJ.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/UIShotDisabler.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/WaveControls.h"

namespace game {

void RegisterInputTypes() {
  engine::TypeList list;
  // The back ends share one priority because a second live one removes itself, so no order among
  // them is needed.
  list.Add<Controls>("Controls", order::kInputBackEnd);
  list.Add<OculusControls>("OculusControls", order::kInputBackEnd);
  list.Add<RiftControls>("RiftControls", order::kInputBackEnd);
  list.Add<QuestControls>("QuestControls", order::kInputBackEnd);
  list.Add<ViveControls>("ViveControls", order::kInputBackEnd);
  list.Add<DaydreamControls>("DaydreamControls", order::kInputBackEnd);
  list.Add<WaveControls>("WaveControls", order::kInputBackEnd);
  list.Add<PointerIOBJ>("PointerIOBJ", order::kDefault);
  list.Add<UIShotDisabler>("UIShotDisabler", order::kDefault);
  // These run at -500, -490 and -470, around the back ends at -480: the aim point is published
  // before the cast and the reticle moves after it.
  list.Add<ControllerWorldForward>("ControllerWorldForward", order::kControllerWorldForward);
  list.Add<ChestBeam>("ChestBeam", order::kChestBeam);
  list.Add<ControllerPointer>("ControllerPointer", order::kReticle);
  list.Add<ControllerCheck>("ControllerCheck", order::kDefault);
  // The swapper copies the diagram once, in OnCreate. At priority 0 it is created after a back end
  // of the same scene load, whose own OnCreate may still replace controlsImage, as that of
  // OculusControls does.
  list.Add<ControlsUISwapper>("ControlsUISwapper", order::kDefault);
  list.Add<HandUI_Assigner>("HandUI_Assigner", order::kDefault);
  list.Add<ControllerUIPointer>("ControllerUIPointer", order::kDefault);
}

}  // namespace game
