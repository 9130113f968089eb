#pragma once
// Releases one coloured key. The spawner's object name carries the colour's
// word ("Brass", "Emerald" or "Diamond"); once the game state's counter of
// that colour is at or below 0 the spawn effect shows and, 5.25 s later, the
// key object. The full reset takes every key back through KeysDisabled: each
// spawner hides its key and effect in its next frame, and the first release
// after that (normally the following frame) clears the flag again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"

namespace game {

class DataStorage;

class SpawnKeys : public engine::Component {
 public:
  /// Seconds from the release (spawn effect shown) to the key being shown.
  static constexpr float kKeyShowDelay = 5.25f;

  // Fields, in declaration order.
  /// The spawn effect, shown at the release; authored, hidden at level start.
  engine::Handle<engine::GameObject> p_FX;
  /// The key object of this spawner's colour (it carries that colour's Key); authored, hidden at level start.
  engine::Handle<engine::GameObject> Key;
  /// The game state, cached by the first frame that has one (not authored).
  engine::Handle<DataStorage> m_storage;
  /// This spawner has released its key of that colour.
  bool CopperHasSpawned = false;
  bool JadeHasSpawned = false;
  bool CrystalHasSpawned = false;

  /// Set by the full reset: every spawner takes its key back in its next frame.
  /// Cleared by the first release after it.
  static engine::Static<bool> KeysDisabled;

  static void Reflect(engine::TypeBuilder<SpawnKeys>& t);

 public:
  /// The release test, then the take-back while KeysDisabled is set. Nothing
  /// until a game state exists.
  void OnUpdate() override;

 private:
  engine::Routine KeyEnable();
};

}  // namespace game
