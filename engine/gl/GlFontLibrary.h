#pragma once
// Implemented: fonts by family and style, baked on first use from Debian's
// DejaVu files (fonts-dejavu-core): "DejaVuSans" and any other name map to
// DejaVu Sans, bold styles to its bold face; and putting a laid-out text
// into a quad batch along two axes. Missing: other families, italics (drawn
// upright).
#include <map>
#include <memory>
#include <string>

#include "engine/gl/GlFont.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"

namespace engine::gl {

class GlQuadBatch;

class GlFontLibrary {
 public:
  /// The font for a family and style; null (with one warning per file) when no font file can be read.
  const GlFont* Get(const std::string& family, render::FontStyle style);

 private:
  std::map<std::string, std::unique_ptr<GlFont>> fonts_;
};

/// Adds a layout's glyphs: layout point (x, y) lands at origin + ex * x + ey * y.
void EmitText(const TextLayout& layout, const GlFont& font, Vector3 origin, Vector3 ex, Vector3 ey, Color color,
              GlQuadBatch& batch);

}  // namespace engine::gl
