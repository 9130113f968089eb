#pragma once
// The game's worst collapse, for the benchmarks and the tests that play it:
// the generated level booted into play, the teleport point that streams in the
// most bodies, and 20 of the game's balls launched at once at its towers.
//
// - Boot: the boot scene, the opening skipped as a player's skip key does,
//   one second of play. Make the world (and a drawing back end, if any) first.
// - Survey: for every teleport point, the sections the tower handler streams
//   in around it (NestedTowerHandler::StreamRadius) and their dynamic bodies
//   (blocks and the figures on them); the worst point has the most.
// - Arrive: the player on the worst point (TeleportPoint::TeleportToThis),
//   three seconds for its sections to stream in and settle.
// - Volley: the balls (BallFactory::CreateBall, Ball::LaunchBall at the game's
//   launch speed and ball mass), each aimed from the player's side at one of
//   the tallest towers: all into the densest section, or spread over every
//   active section, densest first (a section wakes all its blocks when a ball
//   enters its volume, so every body the point streams in wakes at once).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"

namespace game::test {

class LevelVolley {
 public:
  static constexpr float kFrame = 1.0f / 72.0f;
  static constexpr int kBalls = 20;

  struct Section {
    engine::Transform* t = nullptr;
    /// The section's dynamic bodies: blocks and the figures on them.
    std::vector<engine::Rigidbody*> bodies;
    int figures = 0;
    struct Column {
      float x, z, top;
    };
    /// Its towers: the blocks' columns (x, z, height of the top block), tallest first.
    std::vector<Column> columns;
  };
  struct Point {
    TeleportPoint* p = nullptr;
    std::vector<Section*> active;  // densest first
    int bodies = 0;
  };

  std::vector<Section> sections;
  std::vector<Point> points;
  Point* worst = nullptr;

  /// Boots the current world into play and surveys the level; false with why.
  bool Boot(std::string& error) {
    engine::Random::Seed(1);
    if (!engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single))
      return (error = "the boot scene did not load", false);
    if (!PlayThroughOpening(90.0f, kFrame)) return (error = "play did not begin within 90 s of the boot", false);
    Frames(72);
    return Survey(error);
  }

  /// In play: finds the sections, the points and the worst point; false with why.
  bool Survey(std::string& error) {
    auto* handler = engine::FindObjectOfType<NestedTowerHandler>();
    if (!handler || !DataStorage::instance.get().get())
      return (error = "the game scene has no tower handler or game state", false);
    for (auto& h : handler->Structures)
      if (engine::Transform* t = h.get()) sections.push_back(Collect(t));
    for (TeleportPoint* p : engine::FindObjectsOfType<TeleportPoint>(true)) points.push_back(Streamed(p));
    for (Point& p : points)
      if (!worst || p.bodies > worst->bodies) worst = &p;
    if (!worst || worst->active.empty()) return (error = "no teleport point streams in a section", false);
    return true;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Current().Step(kFrame);
  }

  /// The player on the worst point, its sections streamed in and settled.
  void Arrive() {
    worst->p->TeleportToThis(PlayerController::RotationType::NoRot, false);
    Frames(72 * 3);
  }

  /// The game's level reset: every moved block back on its baseline pose.
  static void ResetLevel() {
    if (auto* h = engine::FindObjectOfType<NestedTowerHandler>()) h->ResetBlockPositions(true);
    Frames(72 * 3);
  }

  /// The sections a volley aims at, in the order the balls go round them.
  std::vector<const Section*> Targets(bool everySection) const {
    std::vector<const Section*> targets;
    if (everySection)
      targets.assign(worst->active.begin(), worst->active.end());
    else
      targets.push_back(worst->active.front());
    if (targets.size() > static_cast<size_t>(kBalls)) targets.resize(kBalls);
    return targets;
  }

  /// Launches the volley at once; returns how many balls flew.
  int Volley(bool everySection) {
    std::vector<const Section*> targets = Targets(everySection);
    int launched = 0;
    for (int b = 0; b < kBalls; ++b)
      launched += Launch(*targets[static_cast<size_t>(b) % targets.size()], static_cast<size_t>(b) / targets.size());
    return launched;
  }

  /// One ball aimed at the 60 % height of a tower, started a short way in front
  /// of it on the side of the player, where it overlaps nothing.
  bool Launch(const Section& s, size_t column) {
    using engine::Vector3;
    const Section::Column& c = s.columns[column % s.columns.size()];
    const Vector3 from = worst->p->transform()->position();
    Vector3 target{c.x, c.top * 0.6f + 0.1f, c.z};
    Vector3 flat{from.x - c.x, 0, from.z - c.z};
    Vector3 back = flat.magnitude() > 0.01f ? flat.normalized() : Vector3{0, 0, -1};
    auto* factory = engine::FindObjectOfType<BallFactory>();
    DataStorage* ds = DataStorage::instance.get().get();
    if (!factory || !ds) return false;
    for (float d = 1.0f; d < 6.0f; d += 0.25f) {
      Vector3 start = target + back * d;
      if (!engine::Physics::OverlapSphere(start, 0.15f).empty()) continue;
      Ball* ball = factory->CreateBall(start, -back);
      if (!ball) return false;
      if (auto* rb = ball->GetComponent<engine::Rigidbody>()) rb->SetMass(ds->Ball_Mass);
      if (auto* sphere = ball->GetComponent<engine::SphereCollider>()) sphere->SetMaterial(ds->Ball_PhyMat);
      ball->LaunchBall(-back, ds->Ball_Velocity, ds->currentSpeedIterator, false);
      return true;
    }
    return false;
  }

 private:
  static Section Collect(engine::Transform* t) {
    Section s;
    s.t = t;
    std::map<std::pair<int, int>, float> tops;
    for (engine::Rigidbody* rb : t->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
      if (rb->isKinematic()) continue;
      s.bodies.push_back(rb);
      if (!rb->gameObject()->CompareTag("PhysicsObject")) {
        ++s.figures;
        continue;  // a figure is no tower
      }
      engine::Vector3 p = rb->transform()->position();
      auto key = std::make_pair(static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.z * 100)));
      tops[key] = std::max(tops[key], p.y);
    }
    for (auto& [k, top] : tops)
      s.columns.push_back({static_cast<float>(k.first) / 100, static_cast<float>(k.second) / 100, top});
    std::sort(s.columns.begin(), s.columns.end(), [](auto& a, auto& b) { return a.top > b.top; });
    return s;
  }

  Point Streamed(TeleportPoint* tp) {
    Point p;
    p.p = tp;
    const engine::Vector3 at = tp->transform()->position();
    const float radius = NestedTowerHandler::StreamRadius(at);
    for (Section& s : sections)
      if (engine::Vector3::Distance(s.t->position(), at) < radius) {
        p.active.push_back(&s);
        p.bodies += static_cast<int>(s.bodies.size());
      }
    std::stable_sort(p.active.begin(), p.active.end(),
                     [](Section* a, Section* b) { return a->bodies.size() > b->bodies.size(); });
    return p;
  }
};

}  // namespace game::test
