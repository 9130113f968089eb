/*
 * Both hand-overs end in Assign, which looks up the mesh and the canvas afresh each time, so no
 * pointer to either is kept between loads. OnLevelLoaded calls it directly, while the scene-loaded
 * event passes through OnSceneLoaded and a routine. The subscription made in OnCreate lasts until
 * OnDestroy.
 */
#include "game/core/input/HandUI_Assigner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/core/input/CanvasMesh.h"

namespace game {

void HandUI_Assigner::Reflect(engine::TypeBuilder<HandUI_Assigner>&) {}

void HandUI_Assigner::OnCreate() {
  // The callback captures a handle rather than this, so a notification that outlives the component
  // finds null and does nothing. A null scene becomes -1, which OnSceneLoaded ignores.
  sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
      [h = engine::Handle<HandUI_Assigner>(this)](engine::Scene* s, engine::LoadSceneMode) {
        if (HandUI_Assigner* a = h.get()) a->OnSceneLoaded(s ? s->buildIndex() : -1);
      });
}

void HandUI_Assigner::OnDestroy() {
  if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
  // Zero means not subscribed, so a repeated call would not unsubscribe again.
  sceneLoadedToken_ = 0;
}

void HandUI_Assigner::OnLevelLoaded(int) { Assign("HandUI"); }

void HandUI_Assigner::OnSceneLoaded(int buildIndex) {
  if (buildIndex != kGameSceneIndex || isDestroyed()) return;
  if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
  // Under an inactive parent the object stays inactive and no routine can run on it.
  if (!gameObject()->activeInHierarchy()) {
    engine::Log::Warning("HandUI_Assigner on \"" + gameObject()->name() +
                         "\": its parent is inactive, so the score board is not handed to the mesh");
    return;
  }
  StartRoutine(AssignScoreBoardAtEndOfFrame());
}

engine::Routine HandUI_Assigner::AssignScoreBoardAtEndOfFrame() {
  // Whatever Assign does earlier in this frame, such as showing "HandUI", comes before the score
  // board.
  co_await engine::EndOfFrame();
  Assign("ScoreBoardCanvas");
}

void HandUI_Assigner::Assign(const char* canvasObject) {
  const std::string where = "HandUI_Assigner on \"" + gameObject()->name() + "\"";
  auto* mesh = GetComponent<CanvasMesh>();
  if (!mesh) {
    engine::Log::Warning(where + ": no PlyxMesh on its object; \"" + canvasObject + "\" is not shown");
    return;
  }
  engine::GameObject* go = engine::GameObject::Find(canvasObject);
  engine::ui::Canvas* canvas = go ? go->GetComponent<engine::ui::Canvas>() : nullptr;
  // A missing object and an object without a Canvas end here alike, before ShowCanvas, so the mesh
  // keeps what it had.
  if (!canvas) {
    engine::Log::Warning(where + ": no active object \"" + canvasObject + "\" with a Canvas; the mesh keeps " +
                         (mesh->canvasToProject() ? "\"" + mesh->canvasToProject()->gameObject()->name() + "\""
                                                  : std::string("no canvas")));
    return;
  }
  mesh->ShowCanvas(canvas);
}

}  // namespace game
