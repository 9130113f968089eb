// The narrowphase on several threads. In a collapse most pairs are two
// blocks: Bullet's box-box algorithm keeps one manifold per pair, made when
// the algorithm was, and its collision test writes only that manifold (the
// contact-added callback writes only the point it is given, and reads the
// two materials). Those pairs are tested by the pool; every other pair (one
// without an algorithm yet, a ball, a figure of several shapes) may make or
// free algorithms and manifolds in the dispatcher's pools and is tested on
// the stepping thread afterwards, in the pair array's order. Manifolds are
// then made in the same order as Bullet's own loop makes them, and each pair
// ends with the same points, whatever the thread count.
#include <algorithm>

#include "engine/physics/detail/DynamicsWorld.h"

namespace engine::detail {

namespace {
bool Box(const btBroadphaseProxy* p) {
  return static_cast<const btCollisionObject*>(p->m_clientObject)->getCollisionShape()->getShapeType() ==
         BOX_SHAPE_PROXYTYPE;
}
}  // namespace

class StackfallDynamicsWorld::Narrowphase : public WorkerPool::Job {
 public:
  Narrowphase(StackfallDynamicsWorld* w, btBroadphasePairArray& pairs)
      : world_(w), pairs_(pairs), dispatcher_(static_cast<btCollisionDispatcher*>(w->m_dispatcher1)) {}

  // A run of pairs: those with a box-box algorithm are tested here, the
  // others are marked for the stepping thread.
  void Run(int, int task) override {
    const int begin = task * kPairsPerTask;
    const int end = std::min(pairs_.size(), begin + kPairsPerTask);
    btNearCallback near = dispatcher_->getNearCallback();
    for (int i = begin; i < end; ++i) {
      btBroadphasePair& pair = pairs_[i];
      const bool apart = pair.m_algorithm && Box(pair.m_pProxy0) && Box(pair.m_pProxy1);
      world_->inOrder_[static_cast<size_t>(i)] = !apart;
      if (apart) near(pair, *dispatcher_, world_->getDispatchInfo());
    }
  }

  void InOrder() {
    btNearCallback near = dispatcher_->getNearCallback();
    for (int i = 0; i < pairs_.size(); ++i)
      if (world_->inOrder_[static_cast<size_t>(i)]) near(pairs_[i], *dispatcher_, world_->getDispatchInfo());
  }

  static constexpr int kPairsPerTask = 256;

 private:
  StackfallDynamicsWorld* world_;
  btBroadphasePairArray& pairs_;
  btCollisionDispatcher* dispatcher_;
};

void StackfallDynamicsWorld::performDiscreteCollisionDetection() {
  btOverlappingPairCache* cache = m_broadphasePairCache->getOverlappingPairCache();
  if (!pool_ || awakeBodies_ < minAwakeOnThreads) {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    return;
  }
  updateAabbs();
  computeOverlappingPairs();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  inOrder_.assign(static_cast<size_t>(pairs.size()), 0);
  Narrowphase job(this, pairs);
  pool_->Run(job, (pairs.size() + Narrowphase::kPairsPerTask - 1) / Narrowphase::kPairsPerTask);
  job.InOrder();
}

}  // namespace engine::detail
