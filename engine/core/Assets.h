#pragma once
// Shared assets loaded by path relative to the assets folder and cached per
// world (an edit to a shared asset reaches every user; a new world starts
// from the files again). A type T is an asset when it has
//   static constexpr const char* kAssetKind;   // the key in scene files: {"clip": "audio/x.wav"}
//   static std::shared_ptr<T> LoadAsset(const std::string& fullPath, std::string& error);
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class Assets {
 public:
  /// The assets folder (STACKFALL_ASSETS_DIR unless SetRoot was called).
  static const std::string& Root();
  static void SetRoot(const std::string& root);
  static std::string FullPath(const std::string& relative);

  /// Cached load; null with error naming the file on failure.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& relative, std::string& error) {
    std::string key = std::string(T::kAssetKind) + ":" + relative;
    if (auto it = Cache().find(key); it != Cache().end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> a = T::LoadAsset(FullPath(relative), error);
    if (a) {
      Cache()[key] = a;
      Paths()[a.get()] = relative;
    }
    return a;
  }
  /// The path an asset was loaded or put under; empty for assets made in code.
  static std::string PathOf(const void* asset) {
    auto it = Paths().find(asset);
    return it == Paths().end() ? std::string() : it->second;
  }
  /// Registers an asset made in code under a path (tests, generated assets).
  template <class T>
  static void Put(const std::string& relative, std::shared_ptr<T> a) {
    Paths()[a.get()] = relative;
    Cache()[std::string(T::kAssetKind) + ":" + relative] = std::move(a);
  }
  static void Clear() {
    Cache().clear();
    Paths().clear();
  }

 private:
  static std::map<std::string, std::shared_ptr<void>>& Cache();
  static std::map<const void*, std::string>& Paths();
};

/// Asset references in scene files: {"<kind>": "path/in/assets"} or null.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::void_t<decltype(T::kAssetKind)>> {
  static bool Load(const Json& j, std::shared_ptr<T>& v, LoadContext& c) {
    if (detail::JsonIsNull(j)) {
      v = nullptr;
      return true;
    }
    const std::string* path = detail::JsonStringMember(j, T::kAssetKind);
    if (!path) return c.Fail(std::string("expected {\"") + T::kAssetKind + "\": \"path\"}");
    std::string err;
    v = Assets::template Load<T>(*path, err);
    if (!v) return c.Fail(err);
    return true;
  }
  static void Save(const std::shared_ptr<T>& v, Json& out) {
    if (!v) return detail::JsonSetNull(out);
    std::string path = Assets::PathOf(v.get());
    detail::JsonSetNull(out);
    detail::JsonSetString(detail::JsonKey(out, T::kAssetKind), path.empty() ? std::string("(made at run time)") : path);
  }
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CloneMap&) { d = s; }
};

/// A text file from the resources folder (assets/resources/<name>.txt).
struct TextAsset {
  std::string name;
  std::string text;
  /// Null with an error line naming the file when it is missing.
  static std::shared_ptr<TextAsset> Load(const std::string& name);
};

class Resources {
 public:
  static std::shared_ptr<TextAsset> LoadText(const std::string& name) { return TextAsset::Load(name); }
};

}  // namespace engine
