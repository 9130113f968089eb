/*
 * Keeps the asset root, the asset cache and the table of asset paths as function-local statics,
 * built on first use, and reads text resources from disk. Text assets bypass the cache: each load
 * reads the file again.
 */
#include "engine/core/Assets.h"

#include <fstream>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::string& RootRef() {
  static std::string r = STACKFALL_ASSETS_DIR;
  return r;
}
}  // namespace

const std::string& Assets::Root() { return RootRef(); }
// Assets already cached stay as they are, because their keys hold the relative path and not the
// root.
void Assets::SetRoot(const std::string& root) { RootRef() = root; }
std::string Assets::FullPath(const std::string& rel) {
  if (!rel.empty() && rel[0] == '/') return rel;
  return Root() + "/" + rel;
}
std::map<std::string, std::shared_ptr<void>>& Assets::Cache() {
  static std::map<std::string, std::shared_ptr<void>> c;
  return c;
}

std::map<const void*, std::string>& Assets::Paths() {
  static std::map<const void*, std::string> p;
  return p;
}

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& name) {
  // The first name that opens wins, so "waves.txt" hides "waves.csv"; the empty ending lets a
  // caller give the full file name.
  for (const char* ext : {".txt", ".csv", ""}) {
    const std::string path = Assets::FullPath("resources/" + name + ext);
    std::ifstream probe(path, std::ios::binary);
    if (!probe) continue;
    auto t = std::make_shared<TextAsset>();
    std::string error;
    // Bounded like every loader's read: a text resource is a table of a few KiB.
    if (!ReadFileBounded(path, kMaxJsonBytes, t->text, error)) {
      Log::Error("Resources: " + error);
      return nullptr;
    }
    t->name = name;
    return t;
  }
  Log::Error("Resources: no text asset \"" + name + "\" in " + Assets::FullPath("resources"));
  return nullptr;
}

}  // namespace engine
