/*
 * Holds a 2-D texture's pixels as four bytes each and converts them to and from float colours.
 * Loading runs from LoadAsset to FromFile, which decodes the image, copies the pixels and names
 * the texture after its file. Writes leave the version alone until Apply is called.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine::render {
namespace {
// Clamping comes first so the cast cannot wrap: 0.2 gives 51 and 1.5 gives 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

Texture2D::Texture2D(int w, int h, Color fill) : Texture(std::max(w, 0), std::max(h, 0)) {
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = ToByte(fill.r);
    rgba_[i + 1] = ToByte(fill.g);
    rgba_[i + 2] = ToByte(fill.b);
    rgba_[i + 3] = ToByte(fill.a);
  }
}

// Coordinates outside the image read the nearest edge pixel; a texture without pixels reads as
// clear.
Color Texture2D::GetPixel(int x, int y) const {
  x = Mathf::Clamp(x, 0, width_ - 1);
  y = Mathf::Clamp(y, 0, height_ - 1);
  if (rgba_.empty()) return Color::clear();
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  rgba_[i] = ToByte(c.r);
  rgba_[i + 1] = ToByte(c.g);
  rgba_[i + 2] = ToByte(c.b);
  rgba_[i + 3] = ToByte(c.a);
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path, std::string& error) {
  int w = 0, h = 0, n = 0;
  // Image files store the top row first; textures keep row 0 at the bottom.
  stbi_set_flip_vertically_on_load_thread(1);
  // The final 4 asks for RGBA whatever the file holds, which the copy below relies on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = path + ": cannot read image (" + (why ? why : "unknown reason") + ")";
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(0, 0);
  t->width_ = w;
  t->height_ = h;
  t->rgba_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes: "a/x.y.png" is named "x.y", and a name without a dot stays
  // whole.
  t->SetName(base.substr(0, base.find_last_of('.')));
  return t;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& fullPath, std::string& error) {
  return Texture2D::FromFile(fullPath, error);
}

}  // namespace engine::render
