#pragma once
// Small pieces for the event-system tests: a scripted pointer, a component
// that records every pointer call it gets, and a camera with a world-space
// canvas in front of it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

/// Feeds the input module what the test says; a press or release lasts one frame.
class ScriptedPointer : public Component, public ui::PointerSource {
 public:
  ui::PointerSample next{true, {0, 0}, false, false};
  ui::PointerSample SamplePointer() override {
    ui::PointerSample s = next;
    next.pressed = next.released = false;
    return s;
  }
};

/// Writes "<call>:<object>" for every pointer call into a shared list.
class CallRecorder : public Component,
                     public ui::IPointerEnterHandler,
                     public ui::IPointerExitHandler,
                     public ui::IPointerDownHandler,
                     public ui::IPointerUpHandler,
                     public ui::IPointerClickHandler,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IEndDragHandler {
 public:
  std::vector<std::string>* out = nullptr;
  void Put(const char* what) {
    if (out) out->push_back(std::string(what) + ":" + gameObject()->name());
  }
  void OnPointerEnter(ui::PointerEventData&) override { Put("enter"); }
  void OnPointerExit(ui::PointerEventData&) override { Put("exit"); }
  void OnPointerDown(ui::PointerEventData&) override { Put("down"); }
  void OnPointerUp(ui::PointerEventData&) override { Put("up"); }
  void OnPointerClick(ui::PointerEventData&) override { Put("click"); }
  void OnBeginDrag(ui::PointerEventData&) override { Put("begindrag"); }
  void OnDrag(ui::PointerEventData&) override { Put("drag"); }
  void OnEndDrag(ui::PointerEventData&) override { Put("enddrag"); }
};

/// A camera at the origin looking along +Z.
inline render::Camera* MakeEye(const std::string& name = "Eye", float depth = 0) {
  auto* go = GameObject::Create(name);
  auto* cam = go->AddComponent<render::Camera>();
  cam->depth = depth;
  return cam;
}

/// A world-space canvas w x h units, centred at pos and facing -Z (seen by MakeEye),
/// with a GraphicRaycaster and worldCamera cam.
inline ui::Canvas* MakeWorldCanvas(const std::string& name, Vector3 pos, Vector2 size, render::Camera* cam) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  auto* rt = go->AddComponent<ui::RectTransform>();
  rt->SetSizeDelta(size);
  auto* c = go->AddComponent<ui::Canvas>();
  c->renderMode = ui::RenderMode::WorldSpace;
  c->worldCamera = cam;
  go->AddComponent<ui::GraphicRaycaster>();
  return c;
}

/// An image under parent at a local offset (canvas units) of the given size.
inline ui::Image* MakeImage(const std::string& name, Transform* parent, Vector2 offset, Vector2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<ui::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return go->AddComponent<ui::Image>();
}

/// The screen point of a world point in cam.
inline Vector2 ScreenOf(const render::Camera* cam, Vector3 world) {
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace engine::test
