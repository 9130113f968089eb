#include "engine/core/ProjectSettings.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<ProjectSettings>& Current() {
  static std::unique_ptr<ProjectSettings> s;
  return s;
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
  s.collides.fill(0xFFFFFFFFu);
  return s;
}

bool ProjectSettings::HasTag(const std::string& t) const {
  for (auto& x : tags)
    if (x == t) return true;
  return false;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool on) {
  auto set = [&](int i, int j) {
    if (on) collides[i] |= (1u << j); else collides[i] &= ~(1u << j);
  };
  set(a & 31, b & 31);
  set(b & 31, a & 31);
}

bool ProjectSettings::LoadFrom(const std::string& path, ProjectSettings& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the project settings";
    return false;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    error = path + ": not valid JSON: " + e.what();
    return false;
  }
  ProjectSettings s = Defaults();
  try {
    if (j.contains("tags")) {
      s.tags = {"Untagged"};
      for (auto& t : j.at("tags")) if (t.get<std::string>() != "Untagged") s.tags.push_back(t.get<std::string>());
    }
    if (j.contains("layers")) {
      auto& l = j.at("layers");
      if (!l.is_object()) { error = path + ": layers: expected an object of index to name"; return false; }
      for (auto& [k, v] : l.items()) {
        int idx = std::stoi(k);
        if (idx < 0 || idx > 31) { error = path + ": layers: index " + k + " is outside 0..31"; return false; }
        s.layers[idx] = v.get<std::string>();
      }
    }
    // "ignoreCollisions": [["Balls", "Player"], ...] switches pairs off.
    if (j.contains("ignoreCollisions")) {
      for (auto& pair : j.at("ignoreCollisions")) {
        int a = -1, b = -1;
        for (int i = 0; i < 32; ++i) {
          if (s.layers[i] == pair.at(0).get<std::string>()) a = i;
          if (s.layers[i] == pair.at(1).get<std::string>()) b = i;
        }
        if (a < 0 || b < 0) { error = path + ": ignoreCollisions: unknown layer in " + pair.dump(); return false; }
        s.SetLayersCollide(a, b, false);
      }
    }
    if (j.contains("scenes")) s.buildScenes = j.at("scenes").get<std::vector<std::string>>();
    if (j.contains("queriesHitTriggers")) s.queriesHitTriggers = j.at("queriesHitTriggers").get<bool>();
    if (j.contains("fixedTimestep")) s.fixedTimestep = j.at("fixedTimestep").get<float>();
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
  out = s;
  return true;
}

ProjectSettings& ProjectSettings::Get() {
  auto& cur = Current();
  if (!cur) {
    cur = std::make_unique<ProjectSettings>(Defaults());
    std::string err;
    if (!LoadFrom(Assets::Root() + "/project.json", *cur, err)) Log::Error(err);
  }
  return *cur;
}

void ProjectSettings::Set(const ProjectSettings& s) { Current() = std::make_unique<ProjectSettings>(s); }
void ProjectSettings::Reload() { Current().reset(); }

int LayerMask::NameToLayer(const std::string& name) {
  auto& l = ProjectSettings::Get().layers;
  for (int i = 0; i < 32; ++i)
    if (!l[i].empty() && l[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return ProjectSettings::Get().layers[layer];
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
  int mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= (1 << l);
  }
  return mask;
}

}  // namespace engine
