/*
 * Builds sprites either from an image file or from a JSON description that picks a rectangle of a
 * texture. LoadAsset chooses the route by the file ending, and both routes end in Create, which
 * settles the scale and a first name.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/SceneBuild.h"

namespace engine::render {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // size() divides by this value, so zero, negative and NaN inputs become 100.
  s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  if (s->texture_) s->name_ = s->texture_->name();
  return s;
}

// Divides position and size by the texture's size: a rect of 64, 0, 32, 32 in a 128 x 64 texture
// gives 0.5, 0, 0.25, 0.5. With no texture or a zero side it returns the full range instead of
// dividing by zero.
Rect Sprite::uvRect() const {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

namespace {
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::shared_ptr<Sprite> FromDescription(const std::string& path, std::string& error) {
  auto doc = SceneBuild::ReadJson(path, error);
  if (!doc) return nullptr;
  const Json& j = *doc;
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
    error = path + ": a sprite needs \"texture\": \"path/to/image\"";
    return nullptr;
  }
  std::string texErr;
  auto tex = std::dynamic_pointer_cast<Texture2D>(Assets::Load<Texture>(j["texture"].get<std::string>(), texErr));
  if (!tex) {
    error = path + ": texture: " + texErr;
    return nullptr;
  }
  // Starting values for the keys a description leaves out: the whole image, the pivot in the
  // middle, 100 pixels per unit.
  Rect rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100.0f;
  LoadContext c{path, 0, "", nullptr, ""};
  for (auto& [k, v] : j.items()) {
    bool ok = true;
    if (k == "texture") continue;
    if (k == "rect")
      ok = FieldCodec<Rect>::Load(v, rect, c);
    else if (k == "pivot")
      ok = FieldCodec<Vector2>::Load(v, pivot, c);
    else if (k == "pixelsPerUnit")
      ok = FieldCodec<float>::Load(v, ppu, c) && (ppu > 0 || c.Fail("must be above 0"));
    else
      ok = c.Fail("unknown key");
    // The first bad key ends the load, so a misspelt key is reported rather than ignored.
    if (!ok) {
      error = path + ": \"" + k + "\": " + c.error;
      return nullptr;
    }
  }
  auto s = Sprite::Create(tex, rect, pivot, ppu);
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Replaces the texture's name that Create gave. Only the last extension is cut:
  // "sprites/logo.json" becomes "logo", "a.b.json" becomes "a.b".
  s->SetName(base.substr(0, base.find_last_of('.')));
  return s;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& fullPath, std::string& error) {
  if (EndsWith(fullPath, ".json")) return FromDescription(fullPath, error);
  auto tex = Texture2D::FromFile(fullPath, error);
  if (!tex) return nullptr;
  return Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
}

}  // namespace engine::render
