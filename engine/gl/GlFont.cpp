/*
 * Bakes a font into a texture atlas and turns UTF-8 text into positioned quads that sample it.
 * Load stores every measure divided by the bake size, and Layout multiplies by the wanted size, so
 * one atlas serves all sizes. Layout decodes and wraps the text first and places glyphs second,
 * because alignment needs finished line widths. It treats tags as ordinary text, so callers run
 * StripTags beforehand.
 */
#include "engine/gl/GlFont.h"

#include <stb_truetype.h>

#include <epoxy/gl.h>
#include <fstream>
#include <iterator>

namespace engine::gl {

namespace {
constexpr int kFirst = 32, kCount = 224, kAtlas = 1024;
constexpr float kBakeSize = 48.0f;

// Decodes one UTF-8 sequence at i (advancing it); malformed bytes read as '?'.
unsigned NextCodePoint(const std::string& s, size_t& i) {
  // The caller guarantees i < s.size(); at least this byte is consumed, so decoding loops always
  // advance.
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  // The shifted mask keeps the lead byte's payload bits: for C3 A9, extra is 1, the mask 0x1F
  // leaves 3, and 3 << 6 | 0x29 gives 0xE9.
  unsigned cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so it is decoded next as a start of its
    // own.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

std::unique_ptr<GlFont> GlFont::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (ttf.empty()) {
    error = path + ": cannot read the font file";
    return nullptr;
  }
  std::vector<unsigned char> bitmap(size_t(kAtlas) * kAtlas);
  std::vector<stbtt_bakedchar> baked(kCount);
  if (stbtt_BakeFontBitmap(ttf.data(), 0, kBakeSize, bitmap.data(), kAtlas, kAtlas, kFirst, kCount, baked.data()) ==
      0) {
    error = path + ": not a font stb_truetype can read";
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<GlFont> f(new GlFont());
  stbtt_fontinfo info;
  stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  // Sizes are in units of the baked size, so a layout scales to any size.
  f->ascent_ = asc * scale / kBakeSize;
  // desc is negative below the baseline, so subtracting it adds height: 1900, -500 and gap 0 give
  // scale 48 / 2400 = 0.02 and a line height of 1.
  f->lineHeight_ = (asc - desc + gap) * scale / kBakeSize;
  // Baked offsets run y down from the baseline and are negated here: yoff -36 with a box 36 high
  // becomes y0 = 0, y1 = 0.75. The order must stay that of the code points, since GlyphOf indexes
  // by cp - kFirst.
  for (const auto& b : baked) {
    // The atlas is uploaded as is: its row 0 is the glyphs' top, matching t = y / kAtlas.
    f->glyphs_.push_back({b.xoff / kBakeSize, -(b.yoff + (b.y1 - b.y0)) / kBakeSize,
                          (b.xoff + (b.x1 - b.x0)) / kBakeSize, -b.yoff / kBakeSize, float(b.x0) / kAtlas,
                          float(b.y1) / kAtlas, float(b.x1) / kAtlas, float(b.y0) / kAtlas, b.xadvance / kBakeSize});
  }
  glGenTextures(1, &f->texture_);
  glBindTexture(GL_TEXTURE_2D, f->texture_);
  // This is context state and stays set after Load returns.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
  // Must follow the upload; the minifying filter below needs the smaller levels, or the texture is
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return f;
}

GlFont::~GlFont() {
  if (texture_) glDeleteTextures(1, &texture_);
}

std::string GlFont::StripTags(const std::string& text) {
  // Matched as case-sensitive prefixes: entries without '>' also accept a value, so
  // "<size=20>Hi</size>" becomes "Hi". Other tags, and a '<' with no '>' after it, stay in the
  // text.
  static const char* kTags[] = {"b>",      "/b>",  "i>",     "/i>",      "color",
                                "/color>", "size", "/size>", "material", "/material>"};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      bool known = false;
      for (const char* t : kTags)
        if (close != std::string::npos && text.compare(i + 1, std::char_traits<char>::length(t), t) == 0) known = true;
      if (known) {
        // The loop's ++i then steps past the '>'.
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

const GlFont::Glyph& GlFont::GlyphOf(unsigned cp) const {
  // Keeps the index within the 224 baked glyphs: 'A' (65) reads entry 33, while a tab or the euro
  // sign reads that of '?'.
  if (cp < kFirst || cp >= unsigned(kFirst + kCount)) cp = '?';
  return glyphs_[cp - kFirst];
}

float GlFont::Advance(unsigned cp) const { return GlyphOf(cp).advance; }

TextLayout GlFont::Layout(const std::string& text, float size, float lineSpacing, float wrapWidth, int align) const {
  // First split into lines (hard breaks, then word wrap), then place glyphs.
  std::vector<std::vector<unsigned>> lines(1);
  std::vector<float> widths(1, 0.0f);
  size_t lastSpace = std::string::npos;  // index in the current line
  for (size_t i = 0; i < text.size();) {
    unsigned cp = NextCodePoint(text, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      widths.push_back(0);
      lastSpace = std::string::npos;
      continue;
    }
    auto& line = lines.back();
    float adv = Advance(cp) * size;
    // A space may overhang the width, and a glyph wider than the whole width still gets a line
    // rather than leaving an empty one before it.
    if (wrapWidth > 0 && widths.back() + adv > wrapWidth && !line.empty() && cp != ' ') {
      std::vector<unsigned> carry;
      if (lastSpace != std::string::npos) {
        // The word in progress moves down and the space before it is dropped. With advances of 10
        // and a width of 45, "ab cd" overflows at 'd': "ab" stays, "c" is carried, and 'd' joins
        // it below. Without a space the break falls right before this glyph.
        carry.assign(line.begin() + long(lastSpace) + 1, line.end());
        line.resize(lastSpace);
      }
      float w = 0;
      for (unsigned c : line) w += Advance(c) * size;
      widths.back() = w;
      // May reallocate lines and invalidate the reference line, so the old line is measured before
      // this and lines.back() is used after it.
      lines.push_back(carry);
      float cw = 0;
      for (unsigned c : carry) cw += Advance(c) * size;
      widths.push_back(cw);
      lastSpace = std::string::npos;
    }
    if (cp == ' ') lastSpace = lines.back().size();
    lines.back().push_back(cp);
    widths.back() += adv;
  }
  TextLayout out;
  for (float w : widths) out.width = std::max(out.width, w);
  float box = wrapWidth > 0 ? wrapWidth : out.width;
  float step = lineHeight_ * size * lineSpacing;
  for (size_t l = 0; l < lines.size(); ++l) {
    float x = align == 1 ? (box - widths[l]) * 0.5f : align == 2 ? box - widths[l] : 0.0f;
    // Puts the first line's top at 0: with ascent_ 0.8 and size 20 its baseline is at -16.
    float baseline = -ascent_ * size - float(l) * step;
    for (unsigned cp : lines[l]) {
      const Glyph& g = GlyphOf(cp);
      if (cp != ' ')
        out.quads.push_back(
            {x + g.x0 * size, baseline + g.y0 * size, x + g.x1 * size, baseline + g.y1 * size, g.s0, g.t0, g.s1, g.t1});
      x += g.advance * size;
    }
  }
  // Spacing counts only between lines: three lines of height 20 at spacing 1.5 take 20 + 2 * 30 =
  // 80. Empty text still has the height of one line.
  out.height = lineHeight_ * size + float(lines.size() - 1) * step;
  return out;
}

}  // namespace engine::gl
