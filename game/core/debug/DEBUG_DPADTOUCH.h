#pragma once
// A touchpad readout for the Vive Focus: each frame it reads the touchpad axis
// (input 16) of the Focus back end's controller and writes
// "DPAD: < {0} , {1} >" into the text mesh on its object, green when the
// finger is 0.4 or more from the middle on either axis, else red. On any other
// back end, or without a controller, it skips the frame (one warning), so it
// is safe in a scene that runs on other headsets too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextMesh.h"

namespace game {

class DEBUG_DPADTOUCH : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DEBUG_DPADTOUCH>& t);

  /// How far from the middle (on x or y) the finger must be to show green.
  static constexpr float kEdge = 0.4f;

  /// The text and its colour for a touchpad reading (safe anywhere).
  static std::string Reading(engine::Vector2 axis);
  static engine::Color ReadingColor(engine::Vector2 axis);

  /// Takes the own text mesh.
  void OnCreate() override;
  /// Reads the touchpad and writes the text.
  void OnUpdate() override;

 private:
  engine::Handle<engine::render::TextMesh> text;
  bool warned_ = false;
};

}  // namespace game
