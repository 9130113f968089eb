/*
 * Polls the connected controllers every frame and switches the prompt object to match, with the
 * decision itself kept in the static OneTrackedRemote.
 */
#include "game/core/input/ControllerCheck.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/xr/OculusKit.h"

namespace game {

using engine::xr::OculusController;

void ControllerCheck::Reflect(engine::TypeBuilder<ControllerCheck>& t) {
  t.Field("controller", &ControllerCheck::controller);
}

bool ControllerCheck::OneTrackedRemote(uint32_t connected) {
  // The mask drops all other controller bits; with both remotes connected the result holds both
  // bits and so equals neither single one.
  uint32_t remotes = connected & (OculusController::LTrackedRemote | OculusController::RTrackedRemote);
  return remotes == OculusController::LTrackedRemote || remotes == OculusController::RTrackedRemote;
}

bool ControllerCheck::ControllerIsConnected() const {
  return OneTrackedRemote(engine::xr::OculusKit::Current().GetConnectedControllers());
}

void ControllerCheck::MissingController() {
  if (engine::GameObject* p = controller.get()) p->SetActive(true);
}

void ControllerCheck::HasController() {
  if (engine::GameObject* p = controller.get()) p->SetActive(false);
}

void ControllerCheck::OnCreate() {
  if (!controller)
    engine::Log::Warning("ControllerCheck on \"" + gameObject()->name() +
                         "\": no prompt object set in \"controller\"; the missing controller is not shown");
  // Hidden first, so that this component keeps the prompt off until its first OnUpdate has looked
  // at the connected set.
  HasController();
  engine::DontDestroyOnLoad(gameObject());
}

void ControllerCheck::OnUpdate() {
  if (ControllerIsConnected())
    HasController();
  else
    MissingController();
}

}  // namespace game
