#pragma once
// An enemy's weak point: a collider (typically following a bone) that passes
// every ball hitting it to the enemy's controller through IVulnerableOwner.
// The spot does not touch the ball. A spot whose owner is unset, or whose
// owner carries no IVulnerableOwner, warns once when created and ignores hits.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/gameplay/enemies/IVulnerableOwner.h"

namespace game {

class VulnerableSpot : public engine::Component {
 public:
  /// A transform whose world pose the spot copies each frame; authored, optional.
  engine::Handle<engine::Transform> gluedObject;
  /// The object that carries the enemy's controller; authored.
  engine::Handle<engine::GameObject> owner;

  /// The owner's IVulnerableOwner, found when the spot is created; null when
  /// there is none (or it was destroyed since).
  IVulnerableOwner* IOwner() const;

  /// Finds the owner's IVulnerableOwner (warns when there is none).
  void OnCreate() override;
  /// Follows gluedObject.
  void OnUpdate() override;
  /// A ball ("Ball" tag) goes to the owner.
  void OnCollisionEnter(const engine::Collision& c) override;

  static void Reflect(engine::TypeBuilder<VulnerableSpot>& t);

 private:
  // The owner's component that implements the interface, held by handle so a
  // destroyed owner counts as none.
  engine::Handle<engine::Component> ownerComponent_;
};

}  // namespace game
