/*
 * Answers the pointer's sphere casts from a list of spheres and prepares the world for the input
 * tests. Install routes casts into the scene, where Cast logs the request and returns the nearest
 * hit. SetUp changes the project settings after the base world is up, and TearDown reloads them.
 */
#include "tests/game/core/input/InputTestSupport.h"

#include <cmath>

#include "game/core/CoreTypes.h"
#include "game/gameplay/GameplayTypes.h"

namespace game::test {

void ScriptedPointerScene::Install() {
  // The function keeps a bare pointer to this scene, so the scene must outlive the casts routed to
  // it.
  PointerCast::Set(
      [this](const engine::render::Ray& r, float rad, float maxD, int mask) { return Cast(r, rad, maxD, mask); });
}

std::optional<PointerHit> ScriptedPointerScene::Cast(const engine::render::Ray& ray, float radius, float maxDistance,
                                                     int mask) {
  calls.push_back({maxDistance, mask});
  std::optional<PointerHit> best;
  for (const Shape& s : shapes) {
    if (!s.object->activeInHierarchy() || s.object->isDestroyed()) continue;
    if (!(mask & (1 << s.object->layer()))) continue;
    // The swept sphere touches the shape where the ray meets the shape grown by the cast radius.
    float r = s.radius + radius;
    // Solves t*t + 2bt + c = 0, which needs a unit direction. With a centre 6 ahead and r = 0.5, b
    // = -6, c = 35.75 and disc = 0.25, so t = 5.5.
    engine::Vector3 oc = ray.origin - s.center;
    float b = engine::Vector3::Dot(oc, ray.direction);
    float c = engine::Vector3::Dot(oc, oc) - r * r;
    float disc = b * b - c;
    if (disc < 0 || c < 0) continue;  // missed, or the cast starts inside
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) continue;
    // On equal distances the shape added first stays.
    if (best && best->distance <= t) continue;
    engine::Vector3 centre = ray.GetPoint(t);
    engine::Vector3 point = s.center + (centre - s.center).normalized() * s.radius;
    best = PointerHit{point, t, s.object, s.body};
  }
  return best;
}

void InputFixture::SetUp() {
  WorldFixture::SetUp();
  RegisterInputTypes();
  RegisterGameplayTypes();
  engine::ProjectSettings s = engine::ProjectSettings::Get();
  for (auto& name : s.layers)
    if (name == "PointerInteractObj") name.clear();  // the project leaves this spelling undefined
  s.layers[kPointerLayer] = "PointerInteractOBJ";
  s.layers[kBallsLayer] = "Balls";
  s.layers[kPlayerLayer] = "Player";
  s.layers[kEnvironmentLayer] = "Environment";
  engine::ProjectSettings::Set(s);
  devices().Configure(engine::xr::HeadsetFamily::Oculus_Go);
}

void InputFixture::TearDown() {
  WorldFixture::TearDown();
  engine::ProjectSettings::Reload();
}

engine::GameObject* InputFixture::Make(const char* name, int layer, engine::Vector3 pos) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(pos);
  return go;
}

}  // namespace game::test
