/*
 * Reads the project's settings over built-in defaults and keeps one current copy for the process.
 * The first access after start or a reload reads the file, and a failed read leaves the defaults
 * in place with the error kept for later queries. Parsing works on a local copy, section by
 * section, and the first fault stops it. A version counter moves with each replacement so that
 * caches can tell theirs is stale. Layer lookups go through the current copy and may therefore
 * trigger the load.
 */
#include "engine/core/ProjectSettings.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<ProjectSettings>& Current() {
  static std::unique_ptr<ProjectSettings> s;
  return s;
}
uint64_t& VersionRef() {
  static uint64_t v = 1;
  return v;
}
std::string& LastLoadError() {
  static std::string e;
  return e;
}
}  // namespace

ProjectSettings ProjectSettings::Defaults() {
  ProjectSettings s;
  s.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
  s.layers[0] = "Default";
  s.layers[1] = "TransparentFX";
  s.layers[2] = "Ignore Raycast";
  s.layers[4] = "Water";
  s.layers[5] = "UI";
  // All bits set: every pair of layers collides until a pair is switched off.
  s.collides.fill(0xFFFFFFFFu);
  return s;
}

bool ProjectSettings::HasTag(const std::string& t) const {
  for (auto& x : tags)
    if (x == t) return true;
  return false;
}

// Writes both halves of the matrix, which keeps it symmetric. Indices wrap to 0..31, so 33 means
// layer 1 and no shift exceeds the word.
void ProjectSettings::SetLayersCollide(int a, int b, bool on) {
  auto set = [&](int i, int j) {
    if (on)
      collides[i] |= (1u << j);
    else
      collides[i] &= ~(1u << j);
  };
  set(a & 31, b & 31);
  set(b & 31, a & 31);
}

namespace {
// Each reader returns false with error set to the place and the fault; LoadFrom adds the file.
bool ReadTags(const Json& j, ProjectSettings& s, std::string& error) {
  if (!j.is_array()) return (error = "tags: expected a list of names", false);
  // A list in the file replaces the default tags, except that "Untagged" stays first and is not
  // added twice: ["Enemy", "Untagged"] gives Untagged, Enemy.
  s.tags = {"Untagged"};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) return (error = "tags[" + std::to_string(i) + "]: expected a name", false);
    if (j[i].get<std::string>() != "Untagged") s.tags.push_back(j[i].get<std::string>());
  }
  return true;
}

bool ReadLayers(const Json& j, ProjectSettings& s, std::string& error) {
  if (!j.is_object()) return (error = "layers: expected an object of index to name", false);
  for (auto& [k, v] : j.items()) {
    int idx = -1;
    auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), idx);
    // The whole key must be digits: "3x" parses as 3 but stops before the end, so it is refused.
    if (ec != std::errc() || end != k.data() + k.size() || k.empty())
      return (error = "layers: \"" + k + "\" is not a layer index (a number 0..31)", false);
    if (idx < 0 || idx > 31) return (error = "layers: index " + k + " is outside 0..31", false);
    if (!v.is_string()) return (error = "layers: " + k + ": expected a name", false);
    // Only the listed indices change; the others keep their default names.
    s.layers[idx] = v.get<std::string>();
  }
  return true;
}

// Unnamed layers are skipped, so an empty name gives -1. If two layers share a name, the lower
// index wins.
int LayerNamed(const ProjectSettings& s, const Json& name) {
  if (!name.is_string()) return -1;
  for (int i = 0; i < 32; ++i)
    if (!s.layers[i].empty() && s.layers[i] == name.get<std::string>()) return i;
  return -1;
}

// "ignoreCollisions": [["Balls", "Player"], ...] switches pairs off.
bool ReadIgnoredPairs(const Json& j, ProjectSettings& s, std::string& error) {
  if (!j.is_array()) return (error = "ignoreCollisions: expected a list of layer pairs", false);
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& pair = j[i];
    std::string where = "ignoreCollisions[" + std::to_string(i) + "]: ";
    if (!pair.is_array() || pair.size() != 2) return (error = where + "expected a pair of layer names", false);
    // Names are looked up in the settings being built, so a pair can use layers named in the same
    // file.
    int a = LayerNamed(s, pair[0]), b = LayerNamed(s, pair[1]);
    if (a < 0 || b < 0) return (error = where + "unknown layer in " + pair.dump(), false);
    s.SetLayersCollide(a, b, false);
  }
  return true;
}

bool ReadScenes(const Json& j, ProjectSettings& s, std::string& error) {
  if (!j.is_array()) return (error = "scenes: expected a list of scene paths", false);
  s.buildScenes.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) return (error = "scenes[" + std::to_string(i) + "]: expected a path", false);
    s.buildScenes.push_back(j[i].get<std::string>());
  }
  return true;
}

bool ReadPhysics(const Json& j, ProjectSettings& s, std::string& error) {
  if (j.contains("queriesHitTriggers")) {
    if (!j["queriesHitTriggers"].is_boolean()) return (error = "queriesHitTriggers: expected true or false", false);
    s.queriesHitTriggers = j["queriesHitTriggers"].get<bool>();
  }
  if (j.contains("fixedTimestep")) {
    // A step of 0 (or below) would make the fixed-step loop run forever.
    const Json& v = j["fixedTimestep"];
    // A value that is not a number becomes 0 here, and get is not called on the wrong type, which
    // would throw.
    double step = v.is_number() ? v.get<double>() : 0.0;
    if (!v.is_number() || !(step >= 1e-4 && step <= 1.0))
      return (error = "fixedTimestep: expected seconds between 0.0001 and 1", false);
    s.fixedTimestep = static_cast<float>(step);
  }
  if (j.contains("physicsThreads")) {
    const Json& v = j["physicsThreads"];
    // Checked at 64 bits before narrowing, so a huge count cannot wrap into the valid range.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 64)
      return (error = "physicsThreads: expected a count of threads from 1 to 64, or 0 for the default", false);
    s.physicsThreads = static_cast<int>(v.get<int64_t>());
  }
  return true;
}
}  // namespace

bool ProjectSettings::LoadFrom(const std::string& path, ProjectSettings& out, std::string& error) {
  std::shared_ptr<const Json> doc = ReadJsonFile(path, error);
  if (!doc) return false;
  const Json& j = *doc;
  if (!j.is_object()) return (error = path + ": expected an object of settings", false);
  ProjectSettings s = Defaults();
  std::string what;
  // The order matters: layers come before ignoreCollisions, which resolves their names. An absent
  // section counts as success and keeps its defaults.
  bool ok = (!j.contains("tags") || ReadTags(j["tags"], s, what)) &&
            (!j.contains("layers") || ReadLayers(j["layers"], s, what)) &&
            (!j.contains("ignoreCollisions") || ReadIgnoredPairs(j["ignoreCollisions"], s, what)) &&
            (!j.contains("scenes") || ReadScenes(j["scenes"], s, what)) && ReadPhysics(j, s, what);
  if (!ok) {
    error = path + ": " + what;
    return false;
  }
  // Reached only when every section was accepted, so a failed load leaves the caller's settings
  // untouched.
  out = s;
  return true;
}

ProjectSettings& ProjectSettings::Get() {
  auto& cur = Current();
  if (!cur) {
    ++VersionRef();
    // The defaults are installed before the read, so a failed load still leaves usable settings
    // and is not retried on each call.
    cur = std::make_unique<ProjectSettings>(Defaults());
    std::string& err = LastLoadError();
    err.clear();
    if (!LoadFrom(Assets::Root() + "/project.json", *cur, err)) Log::Error(err);
  }
  return *cur;
}

const std::string& ProjectSettings::LoadError() {
  // Forces a pending load first, so the text belongs to the current settings.
  Get();
  return LastLoadError();
}

uint64_t ProjectSettings::Version() {
  // Loads first, so the load's own increment is already counted. From the start value 1, the first
  // call returns 2; a Reload makes it 3 and the next call returns 4.
  Get();
  return VersionRef();
}

void ProjectSettings::Set(const ProjectSettings& s) {
  ++VersionRef();
  // The old object is freed here, so references obtained from Get before this call must not be
  // used afterwards.
  Current() = std::make_unique<ProjectSettings>(s);
  LastLoadError().clear();
}
// Only drops the current settings, which ends references from Get; the file is read at the next
// access.
void ProjectSettings::Reload() {
  ++VersionRef();
  Current().reset();
}

int LayerMask::NameToLayer(const std::string& name) {
  auto& l = ProjectSettings::Get().layers;
  for (int i = 0; i < 32; ++i)
    if (!l[i].empty() && l[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  // An index out of range gives the same empty string as a layer without a name.
  if (layer < 0 || layer > 31) return {};
  return ProjectSettings::Get().layers[layer];
}

// Sets one bit per known name and skips the others. With the default layers, "Default" and "Water"
// are 0 and 4, giving 1 | 16 = 17.
int LayerMask::GetMask(std::initializer_list<const char*> names) {
  int mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= (1 << l);
  }
  return mask;
}

}  // namespace engine
