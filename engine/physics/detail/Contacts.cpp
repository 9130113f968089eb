// Contact and trigger events. After every Bullet tick (substep) the touching
// manifolds are sampled; after the fixed step the samples are merged per
// collider pair and compared with the pairs of the previous step: new pairs
// enter, pairs in both stay, vanished pairs exit (also when a collider left
// the world: its pairs are gone). Events are delivered from copies holding
// handles, so a callback that destroys, deactivates or re-layers anything
// never leaves the loop pointing at a freed record.
#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {
namespace {

btVector3 VelocityBeforeSolver(const ColliderRec* r, uint64_t tick) {
  const BodyRec* b = r->owner ? r->owner->body : nullptr;
  if (!b) return btVector3(0, 0, 0);
  if (!b->dynamic) return b->obj->getLinearVelocity();  // kinematic: derived from its move
  return b->preVelocityTick == tick ? b->preVelocity : btVector3(0, 0, 0);
}

}  // namespace

void PhysicsScene::GatherContacts() {
  const int n = dispatcher_->getNumManifolds();
  const float offset = settings_.contactOffset;
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    // Bullet leaves a pair of sleeping bodies alone, so its state is the one of
    // the step before: FinishContacts carries such pairs over without looking.
    if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
    auto* o0 = static_cast<ObjectRec*>(m->getBody0()->getUserPointer());
    auto* o1 = static_cast<ObjectRec*>(m->getBody1()->getUserPointer());
    if (!o0 || !o1) continue;
    const bool trigger = o0->trigger || o1->trigger;
    // Triggers need a true overlap; solid contacts count from the contact offset.
    const float threshold = trigger ? 0.0f : offset;
    // Bullet keeps old points while it can still project them, so a shape that
    // passed through another can leave a deep point behind. A pair touches only
    // if this tick's collision test found a point.
    bool touching = false;
    for (int k = 0; k < np && !touching; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      touching = pt.getDistance() < threshold && ContactTick(pt) == tick_;
    }
    if (!touching) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    ColliderRec* c0 = o0->ColliderAt(first.m_index0);
    ColliderRec* c1 = o1->ColliderAt(first.m_index1);
    if (!c0 || !c1) continue;
    const bool swap = c1->id < c0->id;
    PairSample s;
    s.key = PairKey(c0->id, c1->id);
    s.a = swap ? c1 : c0;
    s.b = swap ? c0 : c1;
    s.tick = static_cast<uint32_t>(tick_);
    s.trigger = trigger;
    s.sleeping = false;
    s.impulseOnA = btVector3(0, 0, 0);
    s.relVelA = btVector3(0, 0, 0);
    s.contactBegin = static_cast<uint32_t>(raw_.size());
    s.contactCount = 0;
    const float sign = swap ? -1.0f : 1.0f;
    btVector3 impulse(0, 0, 0);
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      impulse += pt.m_normalWorldOnB * pt.m_appliedImpulse;  // on body 0, from body 1
      if (pt.getDistance() >= threshold) continue;
      RawContact rc;
      rc.point = FromBt(0.5f * (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()));
      rc.normalOnA = FromBt(pt.m_normalWorldOnB * sign);
      rc.separation = pt.getDistance();
      raw_.push_back(rc);
      ++s.contactCount;
    }
    s.impulseOnA = impulse * sign;
    s.relVelA = (VelocityBeforeSolver(c0, tick_) - VelocityBeforeSolver(c1, tick_)) * sign;
    samples_.push_back(s);
  }
}

void PhysicsScene::FinishContacts() {
  std::sort(samples_.begin(), samples_.end(),
            [](const PairSample& x, const PairSample& y) { return x.key != y.key ? x.key < y.key : x.tick < y.tick; });
  cur_.clear();
  contacts_.clear();
  for (size_t i = 0; i < samples_.size();) {
    size_t j = i;
    while (j < samples_.size() && samples_[j].key == samples_[i].key) ++j;
    const PairSample& head = samples_[i];
    const PairSample& last = samples_[j - 1];
    PairState s;
    s.key = head.key;
    s.a = head.a->handle;
    s.b = head.b->handle;
    s.ownerA = head.a->owner;
    s.ownerB = head.b->owner;
    s.seenAt = structureEdits_;
    if (head.a->owner && head.a->owner->body) s.rbA = head.a->owner->body->handle;
    if (head.b->owner && head.b->owner->body) s.rbB = head.b->owner->body->handle;
    s.trigger = head.trigger;
    s.sleeping = last.sleeping;
    btVector3 impulse(0, 0, 0);
    for (size_t k = i; k < j; ++k) impulse += samples_[k].impulseOnA;
    s.impulseOnA = FromBt(impulse);
    s.relVelA = FromBt(head.relVelA);
    s.contactBegin = static_cast<uint32_t>(contacts_.size());
    // The points of the last tick that touched: where the surfaces are now.
    for (size_t k = i; k < j; ++k) {
      if (samples_[k].tick != last.tick) continue;
      for (uint32_t c = 0; c < samples_[k].contactCount; ++c) contacts_.push_back(raw_[samples_[k].contactBegin + c]);
    }
    s.contactCount = static_cast<uint32_t>(contacts_.size()) - s.contactBegin;
    cur_.push_back(s);
    i = j;
  }
  CarrySleepingPairs();
  events_.clear();
  size_t p = 0, c = 0;
  while (p < prev_.size() || c < cur_.size()) {
    if (c == cur_.size() || (p < prev_.size() && prev_[p].key < cur_[c].key)) {
      events_.push_back({2, static_cast<uint32_t>(p++)});
    } else if (p == prev_.size() || cur_[c].key < prev_[p].key) {
      events_.push_back({0, static_cast<uint32_t>(c++)});
    } else {
      // Sleeping pairs stay touching without a call each step.
      if (!cur_[c].sleeping) events_.push_back({1, static_cast<uint32_t>(c)});
      ++p;
      ++c;
    }
  }
  stats.touchingPairs = static_cast<int>(cur_.size());
}

bool PhysicsScene::StillAsleep(PairState& s) const {
  // Most steps remove nothing, and then the objects seen last step are still
  // the pair's: no handle lookups for the thousands of pairs of a sleeping level.
  if (s.seenAt != structureEdits_ || !s.ownerA || !s.ownerB) {
    const ObjectRec* owners[2] = {nullptr, nullptr};
    int i = 0;
    for (const Handle<Collider>* h : {&s.a, &s.b}) {
      const Collider* c = h->get();
      owners[i++] = c && c->rec_ ? c->rec_->owner : nullptr;
    }
    s.ownerA = owners[0];
    s.ownerB = owners[1];
    s.seenAt = structureEdits_;
  }
  for (const ObjectRec* o : {s.ownerA, s.ownerB})
    if (!o || !o->inWorld || o->obj->isActive()) return false;
  return true;
}

// A touching pair whose two sides now sleep was not sampled: it still touches
// (nothing moved it) and stays in the list without a call. A side that left
// the world or woke up without touching ends the pair as usual.
void PhysicsScene::CarrySleepingPairs() {
  bool any = false;
  for (size_t p = 0, c = 0; p < prev_.size(); ++p) {
    while (c < cur_.size() && cur_[c].key < prev_[p].key) ++c;
    if (c < cur_.size() && cur_[c].key == prev_[p].key) continue;
    if (!StillAsleep(prev_[p])) continue;
    if (!any) {
      merged_.clear();
      any = true;
    }
    PairState kept = prev_[p];
    kept.sleeping = true;
    kept.contactBegin = kept.contactCount = 0;
    kept.impulseOnA = kept.relVelA = Vector3::zero();
    merged_.push_back(kept);
  }
  if (!any) return;
  // Both lists are sorted by key; the merge keeps cur_ sorted for the diff.
  carried_.clear();
  std::merge(cur_.begin(), cur_.end(), merged_.begin(), merged_.end(), std::back_inserter(carried_),
             [](const PairState& x, const PairState& y) { return x.key < y.key; });
  cur_.swap(carried_);
}

void PhysicsScene::DeliverEvents() {
  for (const Event& e : events_) {
    const PairState& s = e.type == 2 ? prev_[e.index] : cur_[e.index];
    Deliver(s, e.type, true);
    Deliver(s, e.type, false);
  }
  prev_.swap(cur_);
}

void PhysicsScene::Deliver(const PairState& s, int type, bool sideA) {
  Collider* self = (sideA ? s.a : s.b).get();
  if (!self || !self->isActiveAndEnabled()) return;  // the side that left gets no call
  Collider* other = (sideA ? s.b : s.a).get();
  Rigidbody* selfBody = (sideA ? s.rbA : s.rbB).get();
  GameObject* go = self->gameObject();
  // Only components whose type overrides a call of this kind get it (a block
  // carries a body, a collider and scripts that mostly ignore contacts).
  const bool ComponentType::*wants = s.trigger ? &ComponentType::hasTriggerCalls : &ComponentType::hasCollisionCalls;
  auto handles = [wants](const Component* c) { return !c->type() || c->type()->*wants; };
  recipients_.clear();
  for (auto& comp : go->components())
    if (handles(comp.get())) recipients_.emplace_back(comp.get());
  if (selfBody && selfBody->gameObject() != go)
    for (auto& comp : selfBody->gameObject()->components())
      if (handles(comp.get())) recipients_.emplace_back(comp.get());
  if (recipients_.empty()) return;

  const float sign = sideA ? 1.0f : -1.0f;
  auto fill = [&](Collider* o) {
    Collision& col = collision_;
    Rigidbody* ob = (sideA ? s.rbB : s.rbA).get();
    col.collider = o;
    col.gameObject = o ? o->gameObject() : nullptr;
    col.rigidbody = ob;
    col.transform = ob ? ob->transform() : (o ? o->transform() : nullptr);
    col.impulse = type == 2 ? Vector3::zero() : s.impulseOnA * sign;
    col.relativeVelocity = s.relVelA * sign;
    col.contacts.clear();
    if (type == 2) return;
    for (uint32_t i = 0; i < s.contactCount; ++i) {
      const RawContact& rc = contacts_[s.contactBegin + i];
      col.contacts.push_back({rc.point, rc.normalOnA * sign, rc.separation, self, o});
    }
  };
  if (!s.trigger) fill(other);
  // Handles are checked before every call: an earlier callback may have
  // switched the object off or destroyed something at once.
  for (size_t i = 0; i < recipients_.size(); ++i) {
    Component* c = recipients_[i].get();
    if (!c || !c->created() || !c->gameObject()->activeInHierarchy()) continue;
    if (s.trigger) {
      Collider* o = (sideA ? s.b : s.a).get();
      if (type == 0)
        c->OnTriggerEnter(o);
      else if (type == 1)
        c->OnTriggerStay(o);
      else
        c->OnTriggerExit(o);
    } else {
      Collider* o = (sideA ? s.b : s.a).get();
      if (o != collision_.collider) fill(o);  // freed by an earlier callback
      if (type == 0)
        c->OnCollisionEnter(collision_);
      else if (type == 1)
        c->OnCollisionStay(collision_);
      else
        c->OnCollisionExit(collision_);
    }
  }
}

}  // namespace engine::detail
