/*
 * Shows remaining balls and lives as world-space counters, one warning at a time per kind.
 * IssueWarning appends to a queue; OnUpdate starts the front entry when its counter is idle, and
 * Move runs the animation and removes the entry once the animator reports "Finished". The two
 * kinds share this code through Counter, which bundles one kind's queue, meshes and flags. A clear
 * event from NestedTowerHandler empties both queues.
 */
#include "game/gameplay/hud/BallLivesWarningManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/player/PlayerController.h"
#include "game/gameplay/towers/NestedTowerHandler.h"

namespace game {

namespace {
constexpr float kAhead = 3.5f;    // metres along the view
constexpr float kAside = 1.5f;    // metres to the side: balls right, lives left
constexpr float kHeight = -0.5f;  // world height of a placed counter
const char* KindName(WarningType t) { return t == WarningType::BALLS ? "BALLS" : "LIVES"; }
}  // namespace

void BallLivesWarningManager::Reflect(engine::TypeBuilder<BallLivesWarningManager>& t) {
  t.Field("m_BallCounterOBJ", &BallLivesWarningManager::m_BallCounterOBJ)
      .Field("m_LivesCounterOBJ", &BallLivesWarningManager::m_LivesCounterOBJ)
      .Field("BallsRemainingMeshes", &BallLivesWarningManager::BallsRemainingMeshes)
      .Field("LivesRemainingMeshes", &BallLivesWarningManager::LivesRemainingMeshes)
      .Method("ClearQueues", &BallLivesWarningManager::ClearQueues);
}

// The value is not checked here but in Play, when its turn comes; a type other than these two is
// ignored.
void BallLivesWarningManager::IssueWarning(WarningType type, int value) {
  if (type == WarningType::BALLS)
    m_ballsQueue.push_back({type, value});
  else if (type == WarningType::LIVES)
    m_LivesQueue.push_back({type, value});
}

void BallLivesWarningManager::ClearQueues() {
  m_LivesQueue.clear();
  m_ballsQueue.clear();
  // A running animation is not stopped. With these flags down, its finish leaves the queue alone,
  // so a warning issued after the clear is not removed unseen.
  livesShowingHead_ = ballsShowingHead_ = false;
}

void BallLivesWarningManager::OnCreate() {
  CameraManager* cm = engine::FindObjectOfType<CameraManager>();
  engine::render::Camera* eye = cm && cm->activeCamera ? cm->activeCamera->CenterEye() : nullptr;
  if (eye) m_PlayerLookCam = eye->transform();
  m_PlayerController = engine::FindObjectOfType<PlayerController>();
  auto animatorOf = [](const engine::Handle<engine::GameObject>& o) {
    engine::GameObject* go = o.get();
    return go ? go->GetComponent<engine::anim::Animator>() : nullptr;
  };
  m_BallsAnimator = animatorOf(m_BallCounterOBJ);
  m_LivesAnimator = animatorOf(m_LivesCounterOBJ);
  // The animators stay off between warnings; Move enables one for each showing.
  if (auto* a = m_BallsAnimator.get()) a->SetEnabled(false);
  if (auto* a = m_LivesAnimator.get()) a->SetEnabled(false);
}

// The manager lives under the rig in the boot scene and the tower handler in
// the game scene; the reset reaches it through the handler's event so that the
// lower area includes nothing of this one.
void BallLivesWarningManager::OnEnable() {
  // Captures a handle instead of the raw pointer, so a call after the manager is destroyed does
  // nothing.
  resetToken_ = NestedTowerHandler::OnClearWarnings->Subscribe([h = engine::Handle<BallLivesWarningManager>(this)] {
    if (BallLivesWarningManager* m = h.get()) m->ClearQueues();
  });
}

void BallLivesWarningManager::OnDisable() { NestedTowerHandler::OnClearWarnings->Unsubscribe(resetToken_); }

// Counter is passed by value, yet Play and Move must change the manager's own state, so its queue
// and flags have to refer to the members.
BallLivesWarningManager::Counter BallLivesWarningManager::Balls() {
  return {WarningType::BALLS,    m_ballsQueue,        BallsRemainingMeshes, m_BallCounterOBJ.get(),
          m_BallsAnimator.get(), m_BallCounterMoveUp, m_BallCounterReady,   ballsShowingHead_};
}

BallLivesWarningManager::Counter BallLivesWarningManager::Lives() {
  return {WarningType::LIVES,    m_LivesQueue,         LivesRemainingMeshes, m_LivesCounterOBJ.get(),
          m_LivesAnimator.get(), m_LivesCounterMoveUp, m_LivesCounterReady,  livesShowingHead_};
}

void BallLivesWarningManager::OnUpdate() {
  // Play comes before Move, so a warning starts animating in the frame it is picked.
  for (Counter c : {Balls(), Lives()})
    if (!c.queue.empty() && c.ready && !c.moveUp) Play(c);
  Move(Balls());
  Move(Lives());
}

void BallLivesWarningManager::Play(Counter c) {
  const Warning w = c.queue.front();
  // Values start at 1, meshes at 0: with five meshes, value 3 shows index 2, while 0 and 6 are
  // dropped.
  const int index = w.Value - 1;
  if (index < 0 || index >= static_cast<int>(c.meshes.size()) || !c.object) {
    // A count the counter has no mesh for would show a wrong number (or
    // none); dropping it keeps the queue moving for the warnings after it.
    engine::Log::Error(std::string("BallLivesWarningManager: ") + KindName(c.type) + " warning value " +
                       std::to_string(w.Value) + " is outside 1.." + std::to_string(c.meshes.size()) +
                       (c.object ? "" : " or the counter object is missing") + "; dropped");
    c.queue.erase(c.queue.begin());
    return;
  }
  // The mesh of the previous warning may still be on, so all go off before one is shown.
  for (auto& m : c.meshes)
    if (auto* r = m.get()) r->SetEnabled(false);
  if (auto* r = c.meshes[index].get()) r->SetEnabled(true);
  Place(c);
  c.moveUp = true;
  c.ready = false;
  // The entry stays at the front of the queue while shown; this flag tells Move that the front is
  // the one to remove.
  c.showingHead = true;
}

void BallLivesWarningManager::Place(Counter c) const {
  engine::Transform* cam = m_PlayerLookCam.get();
  PlayerController* pc = m_PlayerController.get();
  if (!cam || !pc) {
    engine::Log::Error("BallLivesWarningManager: no centre-eye camera or player rig to place the warning by");
    return;
  }
  const engine::Vector3 rig = pc->transform()->position();
  const float side = c.type == WarningType::BALLS ? kAside : -kAside;
  // With the rig at the origin, looking along +z with right along +x, the balls counter lands at
  // (1.5, -0.5, 3.5). Its height is overwritten, so looking up or down does not lift it.
  engine::Vector3 p = rig + cam->forward() * kAhead + cam->right() * side;
  p.y = kHeight;
  engine::Transform* t = c.object->transform();
  t->SetPosition(p);
  const engine::Vector3 toRig = rig - p;
  // Only x and z enter, which keeps the counter upright. In the example above toRig is (-1.5,
  // -3.5) in x and z, a yaw of about -157 degrees.
  const float yaw = std::atan2(toRig.x, toRig.z) * 57.29577951308232f;
  t->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

void BallLivesWarningManager::Move(Counter c) {
  engine::anim::Animator* a = c.animator;
  if (!a) return;
  if (!c.ready && c.moveUp) {
    // Cleared so that the trigger fires once per showing and the finish test below can apply.
    c.moveUp = false;
    a->SetEnabled(true);
    a->SetTrigger("Start");
  }
  if (!c.moveUp && a->GetBool("Finished")) {
    if (c.showingHead && !c.queue.empty()) c.queue.erase(c.queue.begin());
    c.showingHead = false;
    a->SetEnabled(false);
    a->SetTrigger("Start");
    // Left set, it would end the next warning in the frame it starts.
    a->SetBool("Finished", false);
    // Since Play has already run this frame, the next queued warning starts in the following one
    // at the earliest.
    c.ready = true;
  }
}

}  // namespace game
