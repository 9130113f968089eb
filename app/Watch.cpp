#include "app/Watch.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace stackfall {
namespace {

// The trace's only contact with how types declare their fields: the field
// declaration lookup and the list of names for messages. Kept here so that a
// change in the registry's declarations changes these two functions only.
const engine::FieldDecl* DeclaredField(const engine::ComponentType& t, const std::string& field) {
  return t.FindField(field);
}
std::string DeclaredFieldNames(const engine::ComponentType& t) {
  std::string s;
  for (const engine::FieldDecl& f : t.fields) s += (s.empty() ? "" : ", ") + f.name;
  return s.empty() ? "none" : s;
}

// The name that watches the report's "game" object.
constexpr const char* kReportName = "game";

// Fields every object has besides its components'.
bool IsObjectField(const std::string& f) { return f == "position" || f == "activeSelf"; }

// Object name -> component types, from every scene and template file. Objects
// made in code are not listed; a run watches what its scenes author.
using ObjectTypes = std::map<std::string, std::set<std::string>>;

void CollectObjects(const nlohmann::json& j, ObjectTypes& out, int depth) {
  if (depth > 256) return;  // deeper than any authored hierarchy; the loader refuses it anyway
  if (j.is_object()) {
    // An object is a node with a name and an id or components: a group with
    // no components of its own (a parent of meshes) is an object all the same.
    auto name = j.find("name");
    auto comps = j.find("components");
    const bool hasComps = comps != j.end() && comps->is_array();
    if (name != j.end() && name->is_string() && (hasComps || j.contains("id"))) {
      auto& types = out[name->get<std::string>()];
      if (hasComps)
        for (const auto& c : *comps)
          if (c.is_object() && c.contains("type") && c["type"].is_string()) types.insert(c["type"].get<std::string>());
    }
    for (const auto& [k, v] : j.items()) CollectObjects(v, out, depth + 1);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectObjects(v, out, depth + 1);
  }
}

ObjectTypes AuthoredObjects(const std::string& root) {
  ObjectTypes out;
  namespace fs = std::filesystem;
  for (const char* dir : {"scenes", "templates"}) {
    std::error_code ec;
    fs::path base = fs::path(root) / dir;
    if (!fs::is_directory(base, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      // A file the loaders would refuse names no object for a watch either.
      std::string ignored;
      if (auto j = engine::ReadJsonFile(it->path().string(), ignored)) CollectObjects(*j, out, 0);
    }
  }
  return out;
}

bool SplitSpec(const std::string& spec, Watch& w, std::string& error) {
  size_t dot = spec.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size()) {
    error = "--watch " + spec + ": expected NAME.FIELD (a component type or object name, a declared field)";
    return false;
  }
  w.spec = spec;
  w.name = spec.substr(0, dot);
  w.field = spec.substr(dot + 1);
  return true;
}

// Checks one watch against the registry first (a type that declares the field),
// then against the authored objects.
bool Check(Watch& w, const ObjectTypes& objects, std::string& error) {
  // The report's keys exist only once the run has made them (the game state
  // appears with the game scene), so any key is taken and reads null until then.
  if (w.name == kReportName) {
    w.byReport = true;
    return true;
  }
  const engine::ComponentType* type = engine::TypeRegistry::Find(w.name);
  if (type && DeclaredField(*type, w.field)) {
    w.byType = true;
    return true;
  }
  // Neither fits: say what each reading of NAME offers.
  const std::string typeFields = type ? "the type " + w.name + " declares no field \"" + w.field +
                                            "\" (its fields: " + DeclaredFieldNames(*type) + ")"
                                      : std::string();
  auto obj = objects.find(w.name);
  if (obj != objects.end()) {
    if (IsObjectField(w.field)) return true;
    for (const std::string& tn : obj->second)
      if (const engine::ComponentType* t = engine::TypeRegistry::Find(tn); t && DeclaredField(*t, w.field)) return true;
    std::string types;
    for (const std::string& tn : obj->second) types += (types.empty() ? "" : ", ") + tn;
    error = "--watch " + w.spec + ": no component of the object \"" + w.name + "\" (" +
            (types.empty() ? "none" : types) + ") declares a field \"" + w.field +
            "\" (objects also have position, activeSelf)" + (type ? "; " + typeFields : std::string());
    return false;
  }
  if (type) {
    error = "--watch " + w.spec + ": " + typeFields;
    return false;
  }
  error = "--watch " + w.spec + ": \"" + w.name + "\" is neither a registered component type nor an object in the " +
          "scene or template files";
  return false;
}

nlohmann::json SampleObject(const engine::GameObject* go, const std::string& field) {
  if (field == "activeSelf") return go->activeSelf();
  if (field == "position") {
    engine::Vector3 p = go->transform()->position();
    return nlohmann::json::array({p.x, p.y, p.z});
  }
  for (const auto& c : go->components())
    if (const engine::FieldDecl* f = c->type() ? DeclaredField(*c->type(), field) : nullptr) {
      nlohmann::json v;
      f->save(c.get(), v);
      return v;
    }
  return nullptr;
}

}  // namespace

bool WatchList::Resolve(const std::vector<std::string>& specs, const std::string& assetsRoot, std::string& error) {
  watches_.clear();
  ObjectTypes objects;
  bool scanned = false;
  for (const std::string& spec : specs) {
    Watch w;
    if (!SplitSpec(spec, w, error)) return false;
    // The scene files are read only when a name is not a type that declares the field.
    const engine::ComponentType* t = engine::TypeRegistry::Find(w.name);
    if (!scanned && w.name != kReportName && (!t || !DeclaredField(*t, w.field))) {
      objects = AuthoredObjects(assetsRoot);
      scanned = true;
    }
    if (!Check(w, objects, error)) return false;
    watches_.push_back(std::move(w));
  }
  return true;
}

nlohmann::json WatchList::Sample(engine::World& world) const {
  nlohmann::json out = nlohmann::json::object();
  nlohmann::json report;  // made once per sample, and only when a watch reads it
  for (const Watch& w : watches_) {
    nlohmann::json v = nullptr;
    if (w.byReport) {
      if (report.is_null()) AddModulesToReport(report);
      if (report.contains(kReportName) && report[kReportName].contains(w.field)) v = report[kReportName][w.field];
    } else if (w.byType) {
      for (engine::Component* c : world.allComponents()) {
        if (!c || !c->type() || c->type()->name != w.name) continue;
        if (const engine::FieldDecl* f = DeclaredField(*c->type(), w.field)) f->save(c, v);
        break;
      }
    } else {
      for (engine::GameObject* go : world.allObjects())
        if (go && go->name() == w.name) {
          v = SampleObject(go, w.field);
          break;
        }
    }
    out[w.spec] = std::move(v);
  }
  return out;
}

}  // namespace stackfall
