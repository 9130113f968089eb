#pragma once
// A camera: what it sees (culling mask, clip planes, field of view or
// orthographic size), how it clears, its order (depth), where it draws
// (target texture or the screen, pixel rectangle) and the conversions
// between world, viewport and screen points. Screen points are pixels from
// the bottom-left of the output, with z the distance in front of the camera.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Camera>& t);

  // Plain state; back ends read it when they draw.
  /// Layers drawn: bit i for layer i (-1: all).
  int cullingMask = -1;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  /// Cameras draw in increasing depth.
  float depth = 0.0f;
  /// Vertical, in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  /// Half the view's height in world units, when orthographic.
  float orthographicSize = 5.0f;
  /// The part of the target it draws into, as fractions (0..1).
  Rect rect{0, 0, 1, 1};
  /// Draws into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> targetTexture;

  /// The drawing area in pixels of the target (texture or screen).
  Rect pixelRect() const;
  /// Sets rect from pixels of the current target.
  void SetPixelRect(Rect px);
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the pixel rectangle.
  float aspect() const;

  /// World to camera (Z flipped: the camera looks down -Z in this space).
  Matrix4x4 worldToCameraMatrix() const;
  /// The set matrix, or one made from the fields above.
  Matrix4x4 projectionMatrix() const;
  /// Overrides the projection until ResetProjectionMatrix.
  void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
  void ResetProjectionMatrix() { customProjection_.reset(); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// z of the screen point is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  /// Ray from the near plane through a screen point (z ignored).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  /// The first enabled camera tagged "MainCamera" on an active object, or null.
  static Camera* main();
  /// Every enabled camera on an active object, in the order they were enabled.
  static std::vector<Camera*> allCameras();

 public:
  /// Joins (leaves) the world's RenderSystem camera list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 TargetSize() const;
  std::optional<Matrix4x4> customProjection_;
};

}  // namespace engine::render

namespace engine {
template <>
struct EnumNames<render::CameraClearFlags> {
  static constexpr std::pair<const char*, render::CameraClearFlags> kNames[] = {
      {"Skybox", render::CameraClearFlags::Skybox},
      {"SolidColor", render::CameraClearFlags::SolidColor},
      {"Depth", render::CameraClearFlags::Depth},
      {"Nothing", render::CameraClearFlags::Nothing}};
};
}  // namespace engine
