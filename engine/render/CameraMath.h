#pragma once
// The camera's maths, free of any scene object so it can be checked alone.
// World space is left-handed (+Z forward); the view matrix flips Z so that
// the camera looks down -Z, as the OpenGL-style projection matrices expect.
// Viewport points run 0..1 from the bottom-left corner; their z is the
// distance in front of the camera along its forward axis, in world units.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace engine::render::CameraMath {

/// World to camera space for a camera at position with rotation (its scale is ignored).
Matrix4x4 WorldToCamera(Vector3 position, Quaternion rotation);
/// Perspective projection: vertical field of view in degrees.
Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
/// Orthographic projection: size is half the view's height in world units.
Matrix4x4 Orthographic(float size, float aspect, float zNear, float zFar);

/// Distance of a world point in front of the camera (negative behind it).
float Depth(const Matrix4x4& view, Vector3 world);
/// World point to viewport point (z: depth).
Vector3 WorldToViewport(const Matrix4x4& view, const Matrix4x4& proj, Vector3 world);
/// Viewport point (z: depth) to world point.
Vector3 ViewportToWorld(const Matrix4x4& view, const Matrix4x4& proj, Vector3 viewport);
/// Ray from the near plane through a viewport point.
Ray ViewportPointToRay(const Matrix4x4& view, const Matrix4x4& proj, Vector2 viewport);

}  // namespace engine::render::CameraMath
