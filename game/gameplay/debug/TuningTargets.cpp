/*
 * Maps each tunable quantity to its place in DataStorage, either a plain float or a property of a
 * physic material. Shown tries the float first and the material second, so the two switches must
 * not both claim a quantity. Nothing is cached here: each call looks the place up again.
 */
#include "game/gameplay/debug/TuningTargets.h"

#include "game/core/text/CompositeFormat.h"

namespace game {

const char* ToString(CurrentlyEditingDebugType t) {
  for (const auto& [name, value] : engine::EnumNames<CurrentlyEditingDebugType>::kNames)
    if (value == t) return name;
  // Reached for a value with no entry in kNames, so an unlisted one still yields a printable
  // string.
  return "?";
}

namespace tuning {

using T = CurrentlyEditingDebugType;

bool IsFriction(T t) {
  return t == T::Ball_Friction || t == T::PreHit_Friction || t == T::PostHit_Friction || t == T::Ground_Friction;
}
bool IsBounciness(T t) {
  return t == T::Ball_Bounciness || t == T::PreHit_Bounciness || t == T::PostHit_Bounciness ||
         t == T::Ground_Bounciness;
}
bool IsMass(T t) { return t == T::Block_Mass || t == T::Ball_Mass; }

engine::PhysicMaterial* MaterialOf(DataStorage& ds, T t) {
  switch (t) {
    case T::Ball_Friction:
    case T::Ball_Bounciness:
      return ds.Ball_PhyMat.get();
    case T::PreHit_Friction:
    case T::PreHit_Bounciness:
      return ds.PreHit_PhyMat.get();
    case T::PostHit_Friction:
    case T::PostHit_Bounciness:
      return ds.PostHit_PhyMat.get();
    case T::Ground_Friction:
    case T::Ground_Bounciness:
      return ds.Ground_PhyMat.get();
    default:
      return nullptr;
  }
}

float* ValueOf(DataStorage& ds, T t) {
  switch (t) {
    case T::Ball_Velocity:
      return &ds.Ball_Velocity;
    case T::Block_Mass:
      return &ds.Block_Mass;
    case T::Ball_Mass:
      return &ds.Ball_Mass;
    default:
      return nullptr;
  }
}

float Shown(DataStorage& ds, T t) {
  if (float* v = ValueOf(ds, t)) return *v;
  engine::PhysicMaterial* m = MaterialOf(ds, t);
  if (!m) return 0.0f;
  // Ground_Bounciness, for example, has no float, gets Ground_PhyMat, fails IsFriction and so
  // reads bounciness(); a new friction quantity left out of IsFriction would show its bounciness
  // instead.
  return IsFriction(t) ? m->dynamicFriction() : m->bounciness();
}

std::string Format(float v) { return CompositeFormat::Format("{0}", v); }

}  // namespace tuning
}  // namespace game
