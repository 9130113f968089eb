#pragma once
// The eye cameras of the rig in use: slot 0 the centre eye (the player's head
// for every part of the game), 1 the left and 2 the right eye. Left and right
// answer the centre camera when their slot is empty or destroyed.
#include <array>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace game {

class ActiveCamera {
 public:
  using CameraRef = engine::Handle<engine::render::Camera>;

  /// The centre eye, or null.
  engine::render::Camera* CenterEye() const { return m_cameras[0].get(); }
  void SetCenterEye(CameraRef c) { m_cameras[0] = c; }
  /// The left eye, else the centre eye.
  engine::render::Camera* LeftEye() const { return m_cameras[1] ? m_cameras[1].get() : CenterEye(); }
  void SetLeftEye(CameraRef c) { m_cameras[1] = c; }
  /// The right eye, else the centre eye.
  engine::render::Camera* RightEye() const { return m_cameras[2] ? m_cameras[2].get() : CenterEye(); }
  void SetRightEye(CameraRef c) { m_cameras[2] = c; }

 private:
  std::array<CameraRef, 3> m_cameras{};
};

}  // namespace game
