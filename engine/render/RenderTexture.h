#pragma once
// A texture that cameras draw into, made at run time (or described by a
// small JSON asset: {"width": 512, "height": 512, "depth": 24}). With the
// null back end it is only its description and its created flag.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine::render {

enum class RenderTextureFormat { ARGB32, ARGBHalf, Depth, R8 };

class RenderTexture : public Texture {
 public:
  /// Scene files name a described one as {"renderTexture": "textures/rt.json"}.
  static constexpr const char* kAssetKind = "renderTexture";

  RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32)
      : Texture(width, height), depth_(depthBits), format_(format) {}

  int depth() const { return depthBits(); }
  int depthBits() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  int antiAliasing = 1;

  /// Allocates the surface on the back end (the null one only records it); true on success.
  bool Create() {
    created_ = width_ > 0 && height_ > 0;
    return created_;
  }
  void Release() { created_ = false; }
  bool IsCreated() const { return created_; }
  /// Changes the size; a created texture is released first.
  void SetSize(int w, int h) {
    Release();
    width_ = w;
    height_ = h;
  }

  /// Reads a render-texture description; null with an error naming the file and field.
  static std::shared_ptr<RenderTexture> LoadAsset(const std::string& fullPath, std::string& error);

 private:
  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
};

}  // namespace engine::render
