#pragma once
// Textures: image size and sampling state, plus the pixels of a 2-D texture.
// Shared assets: hold them through std::shared_ptr; an edit reaches every user.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/math/Color.h"

namespace engine::render {

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
 public:
  /// Scene files name an image as {"texture": "textures/x.png"}.
  static constexpr const char* kAssetKind = "texture";
  virtual ~Texture() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;

  /// Loads an image file (PNG, JPEG, TGA, BMP) as a Texture2D; null with an
  /// error naming the file. Called by the asset cache.
  static std::shared_ptr<Texture> LoadAsset(const std::string& fullPath, std::string& error);

 protected:
  Texture(int w, int h) : width_(w), height_(h) {}
  int width_;
  int height_;
  std::string name_;
};

/// A 2-D texture with RGBA pixels in memory (row 0 at the bottom).
class Texture2D : public Texture {
 public:
  /// A w x h texture filled with one colour.
  Texture2D(int w, int h, Color fill = Color::white());

  Color GetPixel(int x, int y) const;
  /// Out-of-range coordinates are ignored. Call Apply() after a batch of writes.
  void SetPixel(int x, int y, Color c);
  /// Marks the pixels changed for the drawing back end (counts versions).
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }

  /// Reads an image file; null with an error naming the file.
  static std::shared_ptr<Texture2D> FromFile(const std::string& path, std::string& error);

 private:
  std::vector<uint8_t> rgba_;
  uint64_t version_ = 0;
};

}  // namespace engine::render
