#pragma once
// A coloured key in the level, collected by any ball that hits it. The hit
// sets the game state's collected flag of every colour word in the object's
// name, shows UnlockKey (which stays shown: nothing hides it again, not even
// the full reset), and starts the collect routine: the key's own AutoRotate
// spins up for 1.3 s and the key object is hidden 0.5 s later.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"

namespace game {

class AutoRotate;
class DataStorage;

class Key : public engine::Component {
 public:
  /// Handler types of OnKeyHit and OnKeySpawned: the key's KeyID.
  using KeyHit = std::function<void(int id)>;
  using KeySpawned = std::function<void(int id)>;

  /// The collect routine: seconds of spin-up, degrees per second added per
  /// second of it, the wait before the key goes, and the spinner's speed after.
  static constexpr float kSpinUpSeconds = 1.3f;
  static constexpr float kSpinUpRate = 600.0f;
  static constexpr float kVanishDelay = 0.5f;
  static constexpr float kRestSpeed = 20.0f;

  /// Raised with KeyID when a ball hits a key (only while it has subscribers).
  static engine::Static<engine::Event<int>> OnKeyHit;
  /// Raised with KeyID by KeySpawn (only while it has subscribers).
  static engine::Static<engine::Event<int>> OnKeySpawned;

  // Fields, in declaration order.
  /// The spinner on the key's own object, found when the key is created (not authored).
  engine::Handle<AutoRotate> m_rotator;
  /// Shown when the key is collected; authored.
  engine::Handle<engine::GameObject> UnlockKey;
  /// Passed to both events; authored.
  int KeyID = 0;
  /// The game state, cached by the key's frames or looked up at the hit (not authored).
  engine::Handle<DataStorage> m_storage;

  /// Raises OnKeySpawned with KeyID. Nothing in the game calls it; a scene
  /// binding or an animation event may. Safe at any time.
  void KeySpawn();
  /// Does nothing; kept for scene bindings that name it.
  void ChangeLevelSequentially() {}

  static void Reflect(engine::TypeBuilder<Key>& t);

 public:
  /// Finds the spinner on the same object.
  void OnCreate() override;
  /// Caches the game state once one exists.
  void OnUpdate() override;
  /// A contact whose other collider is tagged "Ball" collects the key.
  void OnCollisionEnter(const engine::Collision& c) override;

 private:
  DataStorage* Storage();
  engine::Routine Collect();
};

}  // namespace game
