#include "game/gameplay/hud/BallLivesWarningManager.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/platform/CameraManager.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void BallLivesWarningManager::Reflect(engine::TypeBuilder<BallLivesWarningManager>& t) {
  t.Field("m_BallCounterOBJ", &BallLivesWarningManager::m_BallCounterOBJ)
        .Field("m_LivesCounterOBJ", &BallLivesWarningManager::m_LivesCounterOBJ);
}

void BallLivesWarningManager::IssueWarning(WarningType type, int value) {
  if (type == WarningType::BALLS)
    m_ballsQueue.push_back({type, value});
  else if (type == WarningType::LIVES)
    m_LivesQueue.push_back({type, value});
}

void BallLivesWarningManager::OnCreate() {
  CameraManager* cm = engine::FindObjectOfType<CameraManager>();
  engine::render::Camera* eye = cm && cm->activeCamera ? cm->activeCamera->CenterEye() : nullptr;
  if (eye) m_PlayerLookCam = eye->transform();
}

}  // namespace game
