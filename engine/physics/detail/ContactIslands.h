#pragma once
// Islands by touch. Bullet 3 unites two bodies into one island whenever their
// boxes overlap, so a pile of debris and every standing tower whose boxes it
// brushes become one island: in the worst collapse one of 151 bodies and 500
// contact points held nearly all the solver's work, which no thread count can
// share out. Here two awake bodies at rest are one island only where they
// touch (a manifold with points). Bullet's box rule stays where it decides
// what wakes and what may sleep:
// - two sleeping bodies whose boxes overlap: a sleeping tower wakes whole;
// - a moving body (over its sleep thresholds) and one asleep or at rest: a
//   block knocked out of a tower wakes the blocks it held before a gap opens
//   under them, and those it leaves stay awake while its box still overlaps
//   theirs, long enough to start falling (at rest and touching nothing moving,
//   they would fall asleep in the substep their support went).
// Two moving bodies need no union to stay awake; where they touch they have
// points.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine::detail {

class ContactIslandManager : public btSimulationIslandManager {
 public:
  /// Runs in each substep after the narrowphase, on the stepping thread: tags
  /// every dynamic body and unites them by the rules above. Bullet then builds
  /// the islands from the union and wakes or sleeps each whole.
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;

 private:
  void UniteTouching(btDispatcher* dispatcher);
  void UniteByBoxes(btCollisionWorld* world);
};

}  // namespace engine::detail
