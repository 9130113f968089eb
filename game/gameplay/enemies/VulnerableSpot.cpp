/*
 * Finds the owner's IVulnerableOwner once at creation, then copies gluedObject's world pose each
 * frame and hands ball hits to that owner.
 */
#include "game/gameplay/enemies/VulnerableSpot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void VulnerableSpot::Reflect(engine::TypeBuilder<VulnerableSpot>& t) {
  t.Field("gluedObject", &VulnerableSpot::gluedObject).Field("owner", &VulnerableSpot::owner);
}

void VulnerableSpot::OnCreate() {
  engine::GameObject* o = owner.get();
  if (o)
    for (engine::Component* c : o->GetComponents<engine::Component>())
      if (dynamic_cast<IVulnerableOwner*>(c)) {
        // The first match wins. The handle holds the component rather than the interface, so
        // IOwner casts it again on each call.
        ownerComponent_ = engine::Handle<engine::Component>(c);
        return;
      }
  // Reached both when owner is unset and when none of its components implements the interface;
  // ownerComponent_ then stays empty and OnCollisionEnter drops the hit.
  engine::Log::Warning("VulnerableSpot \"" + gameObject()->name() + "\": " +
                       (o ? "owner \"" + o->name() + "\" has no IVulnerableOwner" : std::string("owner is not set")) +
                       "; hits are ignored");
}

IVulnerableOwner* VulnerableSpot::IOwner() const { return dynamic_cast<IVulnerableOwner*>(ownerComponent_.get()); }

void VulnerableSpot::OnUpdate() {
  if (engine::Transform* g = gluedObject.get()) transform()->SetPositionAndRotation(g->position(), g->rotation());
}

void VulnerableSpot::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Ball")) return;
  if (IVulnerableOwner* o = IOwner()) o->OnVulnerableSpotHit(this, c);
}

}  // namespace game
