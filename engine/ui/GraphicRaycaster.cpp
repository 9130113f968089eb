#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct Drawn {
  Graphic* graphic;
  int depth;
};

// Graphics in drawing order: the canvas's object, then its children depth
// first. A child canvas draws its own branch, so that branch is left to it.
void CollectDrawn(Transform* t, const Canvas* owner, int& depth, std::vector<Drawn>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c != owner) return;
  for (Graphic* g : go->GetComponents<Graphic>()) out.push_back({g, depth++});
  for (Transform* k : t->children()) CollectDrawn(k, owner, depth, out);
}

// A canvas group with blocksRaycasts off hides everything below it, up to a
// group that ignores the groups above it.
bool GroupsLetRaysThrough(const Graphic& g) {
  for (Transform* t = g.transform(); t; t = t->parent()) {
    for (CanvasGroup* grp : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!grp->enabled()) continue;
      if (!grp->blocksRaycasts) return false;
      if (grp->ignoreParentGroups) return true;
    }
  }
  return true;
}

// The world point of an overlay canvas under a screen point: the root canvas
// covers the screen with its pivot where the screen's matching point is,
// scaleFactor pixels per canvas unit.
Vector3 OverlayPoint(const RectTransform& rt, Vector2 screen) {
  const Canvas* root = rt.gameObject()->GetComponentInParent<Canvas>(true);
  if (root) root = root->rootCanvas();
  if (!root) return {screen.x, screen.y, 0};
  auto* rootRt = root->GetComponent<RectTransform>();
  float s = root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
  Vector2 pivot = rootRt ? rootRt->pivot() : Vector2{0.5f, 0.5f};
  Vector2 px{static_cast<float>(render::Screen::width()), static_cast<float>(render::Screen::height())};
  Vector3 local{(screen.x - pivot.x * px.x) / s, (screen.y - pivot.y * px.y) / s, 0};
  return root->transform()->TransformPoint(local);
}

}  // namespace

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t) {
  t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics)
      .Field("blockingObjects", &GraphicRaycaster::blockingObjects)
      .Field("blockingMask", &GraphicRaycaster::blockingMask);
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

render::Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  if (!c) return nullptr;
  if (c->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (c->renderMode == RenderMode::ScreenSpaceCamera) return c->worldCamera.get();
  return c->worldCamera ? c->worldCamera.get() : render::Camera::main();
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->renderMode == RenderMode::ScreenSpaceOverlay) return c->sortingOrder;
  return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->renderMode == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->sortingOrder;
  return BaseRaycaster::renderOrderPriority();
}

bool GraphicRaycaster::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen,
                                                    const render::Camera* cam) {
  const Transform* t = rt.transform();
  Vector3 world;
  if (cam) {
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    Vector3 n = t->forward();
    float denom = Vector3::Dot(n, ray.direction);
    // A rectangle seen edge-on, or behind the ray's start, holds no point.
    if (std::fabs(denom) < 1e-6f) return false;
    float d = Vector3::Dot(n, t->position() - ray.origin) / denom;
    if (d < 0) return false;
    world = ray.GetPoint(d);
  } else {
    world = OverlayPoint(rt, screen);
  }
  Vector3 local = t->InverseTransformPoint(world);
  return rt.rect().Contains({local.x, local.y});
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c) return;
  render::Camera* cam = eventCamera();
  const Vector2 pos = eventData.position;
  bool overlay = c->renderMode == RenderMode::ScreenSpaceOverlay || !cam;

  // A point outside the camera's view sees nothing of this canvas.
  if (cam) {
    Vector3 vp = cam->ScreenToViewportPoint({pos.x, pos.y, 0});
    if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return;
  }

  Ray ray;
  if (cam) ray = cam->ScreenPointToRay({pos.x, pos.y, 0});
  float hitDistance = std::numeric_limits<float>::max();
  if (!overlay && (blockingObjects == BlockingObjects::ThreeD || blockingObjects == BlockingObjects::All)) {
    RaycastHit hit;
    float reach = cam->farClipPlane - cam->nearClipPlane;
    if (Physics::Raycast(ray, hit, reach, blockingMask)) hitDistance = hit.distance;
  }

  std::vector<Drawn> drawn;
  int depth = 0;
  CollectDrawn(transform(), c, depth, drawn);
  std::vector<Drawn> under;
  for (const Drawn& d : drawn) {
    Graphic* g = d.graphic;
    if (!g->raycastTarget || !g->isActiveAndEnabled() || g->isDestroyed()) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !RectangleContainsScreenPoint(*rt, pos, cam)) continue;
    if (!GroupsLetRaysThrough(*g)) continue;
    under.push_back(d);
  }
  // Topmost first: the graphic drawn last covers the others.
  std::stable_sort(under.begin(), under.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });

  for (const Drawn& d : under) {
    Transform* gt = d.graphic->transform();
    Vector3 fwd = gt->forward();
    if (ignoreReversedGraphics) {
      Vector3 look = cam ? cam->transform()->forward() : Vector3::forward();
      if (Vector3::Dot(look, fwd) <= 0) continue;
    }
    float distance = 0;
    if (!overlay) {
      float denom = Vector3::Dot(fwd, ray.direction);
      if (std::fabs(denom) < 1e-6f) continue;
      distance = Vector3::Dot(fwd, gt->position() - ray.origin) / denom;
      if (distance < 0) continue;
    }
    if (distance >= hitDistance) continue;
    RaycastResult r;
    r.gameObject = d.graphic->gameObject();
    r.module = this;
    r.distance = distance;
    r.index = static_cast<int>(results.size());
    r.depth = d.depth;
    // The project defines no sorting layers beyond "Default", whose value is 0.
    r.sortingLayer = 0;
    r.sortingOrder = c->sortingOrder;
    r.worldPosition = overlay ? gt->position() : ray.GetPoint(distance);
    r.worldNormal = -fwd;
    r.screenPosition = pos;
    results.push_back(r);
  }
}

}  // namespace engine::ui
