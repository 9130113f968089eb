#pragma once
// A thin line drawn between two objects through the object's line renderer.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"

namespace game {

class Line : public engine::Component {
 public:
  static constexpr float kWidth = 0.05f;

  /// The two ends; while either is none the line keeps its last points.
  engine::Handle<engine::GameObject> sceneObject1;
  engine::Handle<engine::GameObject> sceneObject2;

  /// Before the first frame: takes the line renderer, 0.05 wide at both ends, two points.
  void OnStart() override;
  /// Each frame: the two points follow the two objects. Without a line renderer nothing happens.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<Line>& t);

 private:
  engine::Handle<engine::render::LineRenderer> line_;
};

}  // namespace game
