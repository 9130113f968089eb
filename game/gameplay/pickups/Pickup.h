#pragma once
// A ball or heart item collected by a ball hit. For now only the kind flags
// that the ball's contact rules read (a heart is not stopped dead by a grazing
// ball while the lives are full); collecting comes with the pickups.
#include "engine/core/Component.h"

namespace game {

class Pickup : public engine::Component {
 public:
  /// A heart (placed or dropped), or a dropped pickup of either kind; authored.
  bool IsHeart = false;
  /// With IsHeart: a heart placed in the level; authored.
  bool IsMapHeart = false;
  /// With IsHeart and not IsMapHeart: a dropped ball pickup; authored.
  bool IsBullet = true;
  /// Belongs to the shooting gallery; authored.
  bool IsTutorial = false;

  static void Reflect(engine::TypeBuilder<Pickup>& t);
};

}  // namespace game
