/*
 * Registers the ten debug components with the type registry, each under its class name as a
 * string. Helper and WarnOnceAndSkip are no components and so have no entry.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/debug/ConsoleError.h"
#include "game/core/debug/ControllerPositionManualAdjustment.h"
#include "game/core/debug/DEBUG_DPADTOUCH.h"
#include "game/core/debug/FPSCamera.h"
#include "game/core/debug/HideCursor.h"
#include "game/core/debug/TempFPSDisplay.h"
#include "game/core/debug/TempTouchReader.h"
#include "game/core/debug/TemporaryControllerButtonHandler.h"
#include "game/core/debug/TestControls.h"
#include "game/core/debug/ViewRotation.h"

namespace game {

// Every tool runs at the default priority: after the back ends have filled
// this frame's button table (order::kInputBackEnd).
void RegisterDebugTypes() {
  engine::TypeList list;
  // The compiler checks the type argument but not the string, so a misspelt name would still
  // build; change both together when a class is renamed.
  list.Add<ConsoleError>("ConsoleError", order::kDefault);
  list.Add<ControllerPositionManualAdjustment>("ControllerPositionManualAdjustment", order::kDefault);
  list.Add<DEBUG_DPADTOUCH>("DEBUG_DPADTOUCH", order::kDefault);
  list.Add<FPSCamera>("FPSCamera", order::kDefault);
  // HideCursor and FPSCamera both lock the cursor in OnStart, so the lock comes out the same
  // whichever starts first.
  list.Add<HideCursor>("HideCursor", order::kDefault);
  list.Add<TempFPSDisplay>("TempFPSDisplay", order::kDefault);
  list.Add<TempTouchReader>("TempTouchReader", order::kDefault);
  list.Add<TemporaryControllerButtonHandler>("TemporaryControllerButtonHandler", order::kDefault);
  list.Add<TestControls>("TestControls", order::kDefault);
  list.Add<ViewRotation>("ViewRotation", order::kDefault);
}

}  // namespace game
