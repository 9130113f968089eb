#pragma once
// Implemented: a font file baked once into a one-channel atlas (Latin-1,
// 48 px) with stb_truetype, and text laid out into glyph quads: UTF-8,
// line breaks, line spacing, word wrap to a width, rich-text tags skipped,
// alignment per line. Coordinates are in the text's pixel size units, y up,
// the first line's top at 0. Missing: kerning, characters beyond Latin-1
// (drawn as '?'), colour and size tags (their text shows, unstyled).
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

struct GlyphQuad {
  float x0, y0, x1, y1;  // corners, y up
  float s0, t0, s1, t1;  // atlas coordinates
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

class GlFont {
 public:
  /// Bakes the font file; null with error naming it. Needs a current context.
  static std::unique_ptr<GlFont> Load(const std::string& path, std::string& error);
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  /// Lays text out at size (pixel size of a line); wrapWidth <= 0 never wraps;
  /// align 0 left, 1 centre, 2 right (within the widest line, or wrapWidth when wrapping).
  TextLayout Layout(const std::string& text, float size, float lineSpacing, float wrapWidth, int align) const;
  /// The atlas texture (one channel: coverage).
  unsigned texture() const { return texture_; }

  /// Text without rich-text tags (<b>, </color>, <size=20> ...).
  static std::string StripTags(const std::string& text);

 private:
  GlFont() = default;
  struct Glyph {
    float x0, y0, x1, y1, s0, t0, s1, t1, advance;
  };
  float Advance(unsigned cp) const;
  const Glyph& GlyphOf(unsigned cp) const;
  std::vector<Glyph> glyphs_;  // code points 32..255
  float ascent_ = 0;
  float lineHeight_ = 0;
  unsigned texture_ = 0;
};

}  // namespace engine::gl
