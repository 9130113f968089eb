#pragma once
// Shared pieces of the input tests: a world with the game's input types and
// pointer layers, the simulated Go remote, and a scripted pointer scene (spheres
// on layers) that stands in for the physics world's sphere cast.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/xr/XrSystem.h"
#include "game/core/input/PointerCast.h"
#include "tests/support/WorldFixture.h"

namespace game::test {

/// Layers of the project that matter to the pointer (as the game's project defines them).
inline constexpr int kPointerLayer = 11;  // "PointerInteractOBJ"
inline constexpr int kBallsLayer = 9;
inline constexpr int kPlayerLayer = 10;
inline constexpr int kEnvironmentLayer = 8;

/// Spheres the pointer can hit, cast against like the physics world would.
class ScriptedPointerScene {
 public:
  struct Shape {
    engine::GameObject* object;  ///< the collider's object
    engine::GameObject* body;    ///< the rigid body's object (or the same)
    engine::Vector3 center;
    float radius;
  };
  struct Call {
    float maxDistance;
    int mask;
  };

  /// Routes the pointer's casts to this scene for the current world.
  void Install();
  void Add(engine::GameObject* go, engine::Vector3 center, float radius, engine::GameObject* body = nullptr) {
    shapes.push_back({go, body ? body : go, center, radius});
  }
  std::optional<PointerHit> Cast(const engine::render::Ray& ray, float radius, float maxDistance, int mask);

  std::vector<Shape> shapes;
  std::vector<Call> calls;
};

class InputFixture : public engine::test::WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::xr::DeviceModel& devices() { return engine::xr::XrSystem::Current().devices(); }
  /// A new active object at the root, optionally on a layer.
  static engine::GameObject* Make(const char* name, int layer = 0, engine::Vector3 pos = {});
};

}  // namespace game::test
