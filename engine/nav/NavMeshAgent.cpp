/*
 * Plans a path over a volume's mesh and spends each frame's travel budget along its corners.
 * SetDestination plans into plan_ and swaps it with path_ only on success, so a failed plan leaves
 * the walk as it was. OnUpdate then moves the object from corner to corner, with next_ marking the
 * corner ahead. On arrival it drops the path and sets arrived_, which remainingDistance reads to
 * tell arrival from having no path.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshVolume.h"
#include "engine/nav/NavWorld.h"

namespace engine::nav {

namespace {
enum Warn : unsigned { kNoVolume = 1, kOffMesh = 2, kPartial = 4 };
constexpr float kReach = 2.0f;  // how far off the mesh a point may lie and still be found
}  // namespace

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  t.Field("speed", &NavMeshAgent::speed_)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("canMove", &NavMeshAgent::canMove_)
      .Field("isStopped", &NavMeshAgent::isStopped_)
      .Field("volume", &NavMeshAgent::volume);
}

NavMeshVolume* NavMeshAgent::Volume() const {
  if (volume) return volume.get();
  return NavWorld::Current().VolumeAt(transform()->position());
}

// Each kind is one bit of warned_: after kOffMesh (2) and kPartial (4) it holds 6, and both stay
// silent from then on.
void NavMeshAgent::WarnOnce(int kind, const std::string& text) {
  if (warned_ & static_cast<unsigned>(kind)) return;
  warned_ |= static_cast<unsigned>(kind);
  Log::Warning("NavMeshAgent on \"" + gameObject()->name() + "\": " + text);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Lets a caller ask every frame without replanning. After arrival hasPath_ is clear, so the same
  // target plans anew.
  if (hasPath_ && target == destination_) return true;
  NavMeshVolume* v = Volume();
  if (!v) {
    WarnOnce(kNoVolume, "no navigation volume holds the agent");
    return false;
  }
  bool partial = false;
  v->mesh().FindPathPartial(transform()->position(), target, plan_, partial, kReach);
  if (plan_.error) {
    WarnOnce(kOffMesh, "no path to the destination: " + plan_.errorLog);
    return false;
  }
  std::swap(path_, plan_);
  destination_ = target;
  arrived_ = false;
  if (partial) WarnOnce(kPartial, "the destination cannot be reached; heading for the nearest reachable point");
  status_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  hasPath_ = true;
  // Corner 0 is the planning start, where the object already stands, so the walk aims at corner 1.
  next_ = path_.vectorPath.size() > 1 ? 1 : 0;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  arrived_ = false;
  status_ = NavPathStatus::Invalid;
  path_.vectorPath.clear();
  next_ = 0;
  velocity_ = {};
}

bool NavMeshAgent::Warp(Vector3 p) {
  // The path goes first, so a Warp that finds no mesh has still dropped it.
  ResetPath();
  NavMeshVolume* v = volume ? volume.get() : NavWorld::Current().VolumeAt(p);
  Vector3 on;
  if (!v || !v->mesh().SamplePosition(p, kReach, on)) return false;
  transform()->SetPosition(on);
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return arrived_ ? 0.0f : INFINITY;
  const auto& c = path_.vectorPath;
  float d = 0;
  Vector3 at = transform()->position();
  for (size_t i = next_; i < c.size(); ++i) {
    d += Vector3::Distance(at, c[i]);
    at = c[i];
  }
  return d;
}

void NavMeshAgent::OnUpdate() {
  velocity_ = {};
  if (!hasPath_ || !canMove_ || isStopped_) return;
  const float dt = Time::DeltaTime();
  // Written so that NaN is rejected along with zero; velocity_ divides by dt below.
  if (!(dt > 0)) return;
  const auto& c = path_.vectorPath;
  Transform* t = transform();
  const Vector3 from = t->position();
  Vector3 at = from;
  // Never walk past the point stoppingDistance short of the end.
  float budget = speed_ * dt;
  const float left = remainingDistance();
  // With 1.0 left, a stop at 0.95 and a budget of 0.07, the budget becomes 0.05; inside the
  // stopping distance it becomes 0.
  if (left - budget < stoppingDistance) budget = std::fmax(0.0f, left - stoppingDistance);
  while (budget > 0 && next_ < c.size()) {
    Vector3 d = c[next_] - at;
    float len = d.magnitude();
    // One frame may pass several corners. A corner at zero distance is taken here, so the division
    // below never sees a zero len.
    if (len <= budget) {
      at = c[next_++];
      budget -= len;
    } else {
      at += d * (budget / len);
      budget = 0;
    }
  }
  // Must precede the arrival test, whose remainingDistance reads the transform.
  if (!(at == from)) t->SetPosition(at);
  velocity_ = (at - from) / dt;
  Vector3 flat{at.x - from.x, 0, at.z - from.z};
  if (angularSpeed > 0 && flat.magnitude() > 1e-5f)
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), angularSpeed * dt));
  // A millimetre of slack: the walk above sums float steps.
  if (next_ >= c.size() || remainingDistance() <= stoppingDistance + 1e-3f) {
    hasPath_ = false;
    arrived_ = true;
    path_.vectorPath.clear();
    next_ = 0;
  }
}

void NavMeshAgent::OnDisable() { velocity_ = {}; }

}  // namespace engine::nav
