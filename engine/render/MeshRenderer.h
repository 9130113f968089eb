#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (one per sub-mesh).
#include "engine/render/Renderer.h"

namespace engine::render {

class MeshRenderer : public Renderer {};

}  // namespace engine::render
