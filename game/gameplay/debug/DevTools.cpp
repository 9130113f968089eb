#include "game/gameplay/debug/DevTools.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/debug/DebugMenu.h"

namespace game {

void DevTools::Reflect(engine::TypeBuilder<DevTools>& t) {
  t.Field("root", &DevTools::root)
      .Field("menuTitle", &DevTools::menuTitle)
      .Field("menuFriction", &DevTools::menuFriction)
      .Field("menuBounciness", &DevTools::menuBounciness)
      .Field("menuVelocity", &DevTools::menuVelocity)
      .Method("Open", &DevTools::Open)
      .Method("OpenDpadMenu", &DevTools::OpenDpadMenu);
}

void DevTools::Open() {
  engine::GameObject* r = root.get();
  if (!r) {
    engine::Log::Error("DevTools on \"" + gameObject()->name() + "\": no root to open");
    return;
  }
  if (r->activeSelf()) return;
  // Before the switch: the tools take what they follow when they are created.
  HandOverRig();
  r->SetActive(true);
}

void DevTools::OpenDpadMenu() {
  Open();
  engine::GameObject* r = root.get();
  if (!r || r->GetComponent<DebugMenu>()) return;
  auto* menu = r->AddComponent<DebugMenu>();
  menu->Title = menuTitle;
  menu->CurrentTargetFriction = menuFriction;
  menu->CurrentTargetBounciness = menuBounciness;
  menu->CurrentBallVelocity = menuVelocity;
}

void DevTools::HandOverRig() {}

}  // namespace game
