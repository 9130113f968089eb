#pragma once
// Implemented: line renderers as flat ribbons turned towards the camera,
// their width and colour running from start to end, in world or local
// space, closed when looping, tinted by their material's colour.
// Missing: corner and end-cap vertices, textures along the line.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::render {
class LineRenderer;
}

namespace engine::gl {

class GlQuadBatch;

/// Adds the lines on layers in cullingMask to the batch, seen from eye.
void DrawLines(const std::vector<render::LineRenderer*>& lines, int cullingMask, Vector3 eye, GlQuadBatch& batch,
               unsigned whiteTexture);

}  // namespace engine::gl
