/*
 * Builds its layout entirely in OnCreate: six ring points from a fixed table, then the start
 * point, then the rig's move onto it. Creations that fail leave their entry in m_Teleporters
 * empty, so readers must test the handles.
 */
#include "game/gameplay/teleport/TeleporterManagement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/player/PlayerController.h"
#include "game/gameplay/teleport/TeleportPoint.h"

namespace game {

namespace {
struct RingPose {
  engine::Vector3 position;
  float yaw;
};
// With yaw 0 along +z, each pose looks roughly toward the middle: the one at z = -20 has yaw 0,
// the one at z = 20 has 180.
constexpr RingPose kRing[6] = {
    {{0.0f, 7.4460163f, -20.0f}, 0.0f},
    {{-8.6602545f, 3.2242198f, -4.3301272f}, 60.0f},
    {{-8.6602545f, 3.2242198f, 4.3301272f}, 120.0f},
    {{8.6602545f, 3.2242198f, 4.3301272f}, -120.0f},
    {{8.6602545f, 3.2242198f, -4.3301272f}, -60.0f},
    {{0.0f, 7.4460163f, 20.0f}, 180.0f},
};
}  // namespace

void TeleporterManagement::Reflect(engine::TypeBuilder<TeleporterManagement>& t) {
  t.Field("TeleporterTemplateObject", &TeleporterManagement::TeleporterTemplateObject);
}

void TeleporterManagement::OnCreate() {
  if (engine::GameObject* p = engine::GameObject::FindWithTag("Player"))
    m_PlayerController = p->GetComponent<PlayerController>();
  m_Teleporters = {};
  if (!TeleporterTemplateObject) {
    engine::Log::Warning("TeleporterManagement \"" + gameObject()->name() +
                         "\": TeleporterTemplateObject is not set; no points are made");
    return;
  }
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* go = engine::Instantiate(TeleporterTemplateObject, kRing[i].position,
                                                 engine::Quaternion::Euler(0.0f, kRing[i].yaw, 0.0f));
    if (go) m_Teleporters[static_cast<size_t>(i + 1)] = go->GetComponent<TeleportPoint>();
  }
  engine::GameObject* start =
      engine::Instantiate(TeleporterTemplateObject, {0.0f, 14.0f, 0.0f}, engine::Quaternion::identity());
  if (!start) return;
  // TeleportPoint tests this name in its OnStart to place the player and announce itself, so it
  // must be set before the point starts.
  start->SetName("TeleportStart");
  m_Teleporters[0] = start->GetComponent<TeleportPoint>();
  if (PlayerController* pc = m_PlayerController.get()) pc->TeleportTo(start->transform());
}

}  // namespace game
