/*
 * Builds a render texture from a JSON description that must have a width and a height, whole
 * numbers of at least 0 and no unknown keys. The first failed check returns null. The texture
 * returned is only described so far: IsCreated() is false until Create() is called.
 */
#include "engine/render/RenderTexture.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneBuild.h"

namespace engine::render {

std::shared_ptr<RenderTexture> RenderTexture::LoadAsset(const std::string& fullPath, std::string& error) {
  auto doc = SceneBuild::ReadJson(fullPath, error);
  if (!doc) return nullptr;
  const Json& j = *doc;
  auto intField = [&](const char* key, int def, int& out) {
    if (!j.contains(key)) {
      out = def;
      return true;
    }
    if (!j[key].is_number_integer() || j[key].get<int>() < 0) {
      error = fullPath + ": \"" + key + "\" must be a whole number of at least 0";
      return false;
    }
    out = j[key].get<int>();
    return true;
  };
  if (!j.is_object() || !j.contains("width") || !j.contains("height")) {
    error = fullPath + ": a render texture needs \"width\" and \"height\"";
    return nullptr;
  }
  int w = 0, h = 0, depth = 24, aa = 1;
  // Only depth and antiAliasing can fall back to their defaults here, since both sizes were
  // required above: {"width": 512, "height": 256} gives depth 24 and antiAliasing 1.
  if (!intField("width", 0, w) || !intField("height", 0, h) || !intField("depth", 24, depth) ||
      !intField("antiAliasing", 1, aa))
    return nullptr;
  for (auto& [k, v] : j.items()) {
    if (k != "width" && k != "height" && k != "depth" && k != "antiAliasing") {
      error = fullPath + ": unknown key \"" + k + "\"";
      return nullptr;
    }
  }
  auto rt = std::make_shared<RenderTexture>(w, h, depth);
  rt->antiAliasing = aa;
  return rt;
}

}  // namespace engine::render
