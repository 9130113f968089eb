#pragma once
// Implemented: 3-D texts in the object's XY plane (read from the side its
// forward axis points away from), sized by character size and font size
// (a line is characterSize * fontSize / 10 world units; size 0 is 13),
// placed by their anchor, lines aligned, coloured by their colour.
// Missing: per-character colours from rich text, tab stops.
#include <vector>

namespace engine::render {
class TextMesh;
}

namespace engine::gl {

class GlFontLibrary;
class GlQuadBatch;

/// Adds the texts on layers in cullingMask to the batch.
void DrawTextMeshes(const std::vector<render::TextMesh*>& texts, int cullingMask, GlFontLibrary& fonts,
                    GlQuadBatch& batch);

}  // namespace engine::gl
