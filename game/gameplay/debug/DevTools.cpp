/*
 * Opens the developer tools kept under an inactive root object and, on request, adds the D-pad
 * menu to that object. Opening first passes the player's head and the tower handler to the tools,
 * and only then activates the root. The D-pad path goes through the same opening and then fills
 * the new menu's texts from the authored ones.
 */
#include "game/gameplay/debug/DevTools.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/debug/ControllerPositionManualAdjustment.h"
#include "game/core/debug/ViewRotation.h"
#include "game/core/platform/CameraManager.h"
#include "game/gameplay/debug/DebugMenu.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/ResetUI_Main.h"

namespace game {

void DevTools::Reflect(engine::TypeBuilder<DevTools>& t) {
  t.Field("root", &DevTools::root)
      .Field("menuTitle", &DevTools::menuTitle)
      .Field("menuFriction", &DevTools::menuFriction)
      .Field("menuBounciness", &DevTools::menuBounciness)
      .Field("menuVelocity", &DevTools::menuVelocity)
      .Field("resetCanvas", &DevTools::resetCanvas)
      .Field("viewRotation", &DevTools::viewRotation)
      .Field("positionAdjustment", &DevTools::positionAdjustment)
      .Method("Open", &DevTools::Open)
      .Method("OpenDpadMenu", &DevTools::OpenDpadMenu);
}

void DevTools::Open() {
  engine::GameObject* r = root.get();
  if (!r) {
    engine::Log::Error("DevTools on \"" + gameObject()->name() + "\": no root to open");
    return;
  }
  // An open root is left as it is, so the hand-over is not repeated.
  if (r->activeSelf()) return;
  // Before the switch: the tools take what they follow when they are created.
  HandOverRig();
  r->SetActive(true);
}

void DevTools::OpenDpadMenu() {
  Open();
  engine::GameObject* r = root.get();
  // Open has already logged a missing root. The component test keeps a second call from adding a
  // second menu, while a root that was opened without the menu still gets one.
  if (!r || r->GetComponent<DebugMenu>()) return;
  auto* menu = r->AddComponent<DebugMenu>();
  menu->Title = menuTitle;
  menu->CurrentTargetFriction = menuFriction;
  menu->CurrentTargetBounciness = menuBounciness;
  menu->CurrentBallVelocity = menuVelocity;
}

namespace {
// The player's head: the centre eye of the rig in use.
engine::Transform* Head() {
  // Null at any link of the chain (manager, active camera, eye) gives a null head, which the
  // caller reports.
  CameraManager* cm = engine::FindObjectOfType<CameraManager>();
  engine::render::Camera* eye = cm && cm->activeCamera ? cm->activeCamera->CenterEye() : nullptr;
  return eye ? eye->transform() : nullptr;
}
}  // namespace

void DevTools::HandOverRig() {
  engine::Transform* head = Head();
  if (!head) engine::Log::Warning("DevTools: no eye camera of a rig; the tools that follow the player stay put");
  if (ResetUI_Main* canvas = resetCanvas.get()) {
    NestedTowerHandler* handler = canvas->TowerHandler.get();
    // A handler assigned on the canvas wins; the scene is searched only when there is none.
    if (!handler) handler = engine::FindObjectOfType<NestedTowerHandler>();
    canvas->Initialize(handler, head);
  }
  // The canvas above is initialised even without a head, since it also needs the tower handler.
  // The two tools below need only the head.
  if (!head) return;
  // A target that is already set is kept, here and for the position adjustment.
  if (ViewRotation* v = viewRotation.get(); v && !v->targetCam) v->targetCam = head->gameObject();
  if (auto* p = positionAdjustment.get(); p && !p->CurrentCamera) p->CurrentCamera = head;
}

}  // namespace game
