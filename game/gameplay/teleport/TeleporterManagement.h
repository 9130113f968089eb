#pragma once
// A procedural teleport layout: when created it makes seven teleport points
// from one template, a hexagonal ring and a raised start point named
// "TeleportStart" onto which it moves the player rig. Not for the game scene,
// which has its own "TeleportStart": a second one would place the player twice.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace game {

class PlayerController;
class TeleportPoint;

enum class TeleporterSpawnShape { HEXAGONAL = 0, POSITIONAL = 1 };

class TeleporterManagement : public engine::Component {
 public:
  static constexpr TeleporterSpawnShape SPAWN_SHAPE = TeleporterSpawnShape::HEXAGONAL;
  static constexpr int MAP_XAXIS_MAX = 30;
  static constexpr int MAP_ZAXIS_MAX = 40;

  /// The teleport-point template; authored.
  engine::TemplateRef TeleporterTemplateObject;
  /// Entry 0 the start point, entries 1 to 6 the ring; filled when created.
  std::array<engine::Handle<TeleportPoint>, 7> m_Teleporters;

  /// Makes the seven points and moves the rig onto the start point. An unset
  /// template makes nothing (one warning).
  void OnCreate() override;

  static void Reflect(engine::TypeBuilder<TeleporterManagement>& t);

 private:
  engine::Handle<PlayerController> m_PlayerController;
};

}  // namespace game
