#pragma once
// A ball or heart item collected by a ball hit. A ball pickup adds 6 balls, a
// heart one life up to 5. The kind follows from three authored flags:
//   IsHeart false                      placed ball pickup
//   IsHeart, IsMapHeart                placed heart
//   IsHeart, not IsMapHeart, IsBullet  dropped ball pickup
//   IsHeart, neither                   dropped heart
// Placed pickups hide when collected and are re-armed by every level reset
// (SetCoinActive); dropped ones (from templates, tossed by AddVelocity) blink
// from 6 s, fade out and are destroyed, or are destroyed 0.5 s after they are
// collected. Every contact plays a bounce; only a collider tagged "Ball"
// collects. The pickup spins through the AutoRotate on its object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/player/CollectablePickup.h"
#include "game/gameplay/props/AutoRotate.h"

namespace game {

class DataStorage;

class Pickup : public CollectablePickup {
 public:
  static constexpr int kBallsPerPickup = 6;
  static constexpr int kMaxLives = 5;
  /// Velocity change per unit of AddVelocity's direction.
  static constexpr float kTossSpeed = 3.7f;
  /// A dropped pickup is armed this long before it starts to blink.
  static constexpr float kArmedSeconds = 6.0f;
  /// Each blink step (fade and wait) lasts this long.
  static constexpr float kBlinkStep = 0.5f;
  /// After the last fade, a dropped pickup is destroyed this much later.
  static constexpr float kVanishDelay = 0.04f;
  /// A collected drop is destroyed this long after its collection.
  static constexpr float kRemovalDelay = 0.5f;

  // Taken when it wakes.
  /// The pickup's own renderer (on its object).
  engine::Handle<engine::render::Renderer> renderer;
  /// The pickup's own first collider; the one SetCoinActive(true) switches back on.
  engine::Handle<engine::Collider> collider;
  /// Collected or switched off; cleared when it wakes (a scene value is overwritten), so runs can watch it.
  bool m_pickedUp = false;

  // Authored.
  /// A heart (placed or dropped), or a dropped pickup of either kind.
  bool IsHeart = false;
  /// With IsHeart: a heart placed in the level.
  bool IsMapHeart = false;
  /// With IsHeart and not IsMapHeart: a dropped ball pickup.
  bool IsBullet = true;
  /// Belongs to the shooting gallery: a tutorial heart counts in DataStorage::TutHeartCount,
  /// and an uncollected tutorial drop stays, faded out, instead of being destroyed.
  bool IsTutorial = false;
  /// Spin speed the AutoRotate eases toward: 20, or 40 for hearts (set when it wakes).
  float rotatespeed = 20.0f;
  /// Optional sparkle shown while a placed pickup is armed.
  engine::Handle<engine::GameObject> GlitterFX;
  /// What a dropped pickup's blink fades: the own copy of the first renderer's material on
  /// the pickup or its children (found when it wakes); an authored one serves only without any renderer.
  std::shared_ptr<engine::render::Material> m_Material;
  /// Played on collection.
  engine::Handle<engine::render::ParticleSystem> OnDeathParticle;
  /// Played when a dropped pickup times out.
  engine::Handle<engine::render::ParticleSystem> TimedOutFX;

  // Found when it wakes.
  /// The spin component on the same object.
  engine::Handle<AutoRotate> autoRotate;
  /// The particle system of the scene object "LivesUpFX", when there is one.
  engine::Handle<engine::render::ParticleSystem> LivesUpParticle;
  /// The particle system of the scene object "BallsScoreFX".
  engine::Handle<engine::render::ParticleSystem> BallsParticle;
  /// The pickup's own body.
  engine::Handle<engine::Rigidbody> m_rigidBody;

  /// True re-arms: `collider` and `renderer` on, not picked up, GlitterFX shown. False
  /// switches both off, marks it picked up and hides GlitterFX. The level reset calls it
  /// with true on every pickup it found at the start. Safe at any time.
  void SetCoinActive(bool shouldBeActive);
  /// Adds the velocity change direction x 3.7 to the body (the toss of a drop); the droppers
  /// call it right after creating the drop. Nothing happens without a body.
  void AddVelocity(engine::Vector3 direction);

  bool IsPlaced() const { return !IsHeart || IsMapHeart; }
  bool IsDropped() const { return !IsPlaced(); }

  /// Wake: takes its parts, looks up the scene's effects; a drop subscribes to the ending
  /// and starts its timer.
  void OnCreate() override;
  /// Eases the AutoRotate speed toward rotatespeed.
  void OnUpdate() override;
  /// Bounce sound; a ball collects.
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<Pickup>& t);

 private:
  void CollectBalls(DataStorage& ds);
  bool CollectLife(DataStorage& ds);
  void DropCollected();
  void CollidersOff();
  void StopBody();
  static void PlayIfSet(const engine::Handle<engine::render::ParticleSystem>& ps);
  void FindBlinkMaterial();
  engine::Routine DropTimer();
  engine::Routine FadeTo(std::shared_ptr<engine::render::Material> material, float alpha, float duration);
  engine::Routine RemoveAfterCollection();

  engine::EventToken endingToken_{};
  bool subscribed_ = false;
};

}  // namespace game
