/*
 * Keeps the asset root, the cache and the path table as function-local statics, so each is built
 * on first use and can be reached even during static initialisation. A path starting with a slash
 * bypasses the root. Text assets do not go through the cache: each load reads the file again and
 * returns a separate object.
 */
#include "engine/core/Assets.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string& RootRef() {
  static std::string r = STACKFALL_ASSETS_DIR;
  return r;
}
}  // namespace

const std::string& Assets::Root() { return RootRef(); }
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
  // The first extension that opens wins: "notes" tries notes.txt, then notes.csv, then plain
  // notes.
  for (const char* ext : {".txt", ".csv", ""}) {
    std::ifstream in(Assets::FullPath("resources/" + name + ext), std::ios::binary);
    if (!in) continue;
    std::stringstream ss;
    ss << in.rdbuf();
    auto t = std::make_shared<TextAsset>();
    t->name = name;
    t->text = ss.str();
    return t;
  }
  Log::Error("Resources: no text asset \"" + name + "\" in " + Assets::FullPath("resources"));
  return nullptr;
}

}  // namespace engine
