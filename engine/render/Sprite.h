#pragma once
// A sprite: a rectangle of a texture with a pivot, for interface images.
// Scene files name one as {"sprite": "textures/logo.png"} (the whole image,
// pivot in the middle) or {"sprite": "sprites/logo.json"} with
// {"texture": "textures/atlas.png", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine::render {

class Sprite {
 public:
  static constexpr const char* kAssetKind = "sprite";

  /// rect in pixels of texture; pivot as a fraction of rect (0..1).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Size in world units (rect size over pixels per unit).
  Vector2 size() const { return rect_.size() / pixelsPerUnit_; }
  /// Texture coordinates of the rect's corners (minimum, maximum).
  Rect uvRect() const;
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  /// Called by the asset cache; null with an error naming the file and field.
  static std::shared_ptr<Sprite> LoadAsset(const std::string& fullPath, std::string& error);

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  std::string name_;
};

}  // namespace engine::render
