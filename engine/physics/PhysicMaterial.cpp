/*
 * Holds surface friction and bounce values, combines those of two touching colliders, and moves
 * materials between JSON and memory. The codec either asks Assets for a material file by path or
 * parses an inline object; LoadAsset and the inline case both end in FromJson, which rejects
 * unknown keys and leaves absent fields as they were. A material's asset path decides how it is
 * saved: as a reference if set, else as its full values. The setters share one global edit
 * counter.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"

namespace engine {
namespace {
// One counter for all materials: a change tells that something was edited, not which material.
uint64_t g_edits = 0;

bool ReadCombine(const Json& j, const char* key, PhysicMaterialCombine& out, std::string& error) {
  if (!j.contains(key)) return true;
  const Json& v = j.at(key);
  // Order must match the enum values, since the index is cast to the mode; CombineName below needs
  // the same order.
  static const char* names[] = {"Average", "Minimum", "Multiply", "Maximum"};
  if (v.is_string()) {
    for (int i = 0; i < 4; ++i)
      if (v.get<std::string>() == names[i]) {
        out = static_cast<PhysicMaterialCombine>(i);
        return true;
      }
  } else if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 3) {
    out = static_cast<PhysicMaterialCombine>(v.get<int>());
    return true;
  }
  error = std::string(key) + ": expected Average, Minimum, Multiply or Maximum";
  return false;
}

// An absent key succeeds and keeps the value already in out. Only the type is checked, not the
// range.
bool ReadFloat(const Json& j, const char* key, float& out, std::string& error) {
  if (!j.contains(key)) return true;
  if (!j.at(key).is_number()) {
    error = std::string(key) + ": expected a number";
    return false;
  }
  out = j.at(key).get<float>();
  return true;
}

const char* CombineName(PhysicMaterialCombine c) {
  static const char* names[] = {"Average", "Minimum", "Multiply", "Maximum"};
  return names[static_cast<int>(c)];
}
}  // namespace

PhysicMaterial::PhysicMaterial(std::string name, float dynamicFriction, float staticFriction, float bounciness)
    : name_(std::move(name)),
      dynamicFriction_(dynamicFriction),
      staticFriction_(staticFriction),
      bounciness_(bounciness) {}

std::shared_ptr<PhysicMaterial> PhysicMaterial::Create(std::string name, float dynamicFriction, float staticFriction,
                                                       float bounciness) {
  return std::make_shared<PhysicMaterial>(std::move(name), dynamicFriction, staticFriction, bounciness);
}

void PhysicMaterial::SetDynamicFriction(float f) {
  dynamicFriction_ = f;
  NoteEdit();
}
void PhysicMaterial::SetStaticFriction(float f) {
  staticFriction_ = f;
  NoteEdit();
}
void PhysicMaterial::SetBounciness(float b) {
  bounciness_ = b;
  NoteEdit();
}
void PhysicMaterial::SetFrictionCombine(PhysicMaterialCombine c) {
  frictionCombine_ = c;
  NoteEdit();
}
void PhysicMaterial::SetBounceCombine(PhysicMaterialCombine c) {
  bounceCombine_ = c;
  NoteEdit();
}

// Built on first use and shared; being const, it can't be changed through the setters.
const PhysicMaterial& PhysicMaterial::Default() {
  static const PhysicMaterial d("Default", 0.6f, 0.6f, 0.0f);
  return d;
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine ca, PhysicMaterialCombine cb) {
  // The mode with the higher enum value wins, so the enum's order is part of the behaviour. For
  // 0.6 (Average) and 0.2 (Minimum) Minimum wins and gives 0.2; with Average on both sides the
  // result is 0.4.
  switch (std::max(ca, cb)) {
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
    case PhysicMaterialCombine::Average:
      break;
  }
  return 0.5f * (a + b);
}

uint64_t PhysicMaterial::EditCount() { return g_edits; }
// Every value setter ends here. FromJson writes the fields directly and does not count as an edit.
void PhysicMaterial::NoteEdit() { ++g_edits; }

bool PhysicMaterial::FromJson(const Json& j, PhysicMaterial& out, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object with dynamicFriction, staticFriction, bounciness";
    return false;
  }
  static const char* known[] = {"name",       "dynamicFriction", "staticFriction",
                                "bounciness", "frictionCombine", "bounceCombine"};
  // Unknown keys are refused before anything is written, so a misspelt field fails the load
  // instead of silently leaving a default.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (std::none_of(std::begin(known), std::end(known), [&key](const char* n) { return key == n; })) {
      error = "unknown field \"" + key + "\"";
      return false;
    }
  }
  if (j.contains("name")) {
    if (!j["name"].is_string()) {
      error = "name: expected a string";
      return false;
    }
    out.name_ = j["name"].get<std::string>();
  }
  // Stops at the first bad field, which error then names. Fields read before it stay written, so
  // callers pass a new material and drop it on failure.
  return ReadFloat(j, "dynamicFriction", out.dynamicFriction_, error) &&
         ReadFloat(j, "staticFriction", out.staticFriction_, error) &&
         ReadFloat(j, "bounciness", out.bounciness_, error) &&
         ReadCombine(j, "frictionCombine", out.frictionCombine_, error) &&
         ReadCombine(j, "bounceCombine", out.bounceCombine_, error);
}

Json PhysicMaterial::ToJson() const {
  return Json{{"name", name_},
              {"dynamicFriction", dynamicFriction_},
              {"staticFriction", staticFriction_},
              {"bounciness", bounciness_},
              {"frictionCombine", CombineName(frictionCombine_)},
              {"bounceCombine", CombineName(bounceCombine_)}};
}

std::shared_ptr<PhysicMaterial> PhysicMaterial::LoadAsset(const std::string& fullPath, std::string& error) {
  std::string readError;
  auto doc = ReadJsonFile(fullPath, readError);
  if (!doc) {
    error = "physic material " + readError;
    return nullptr;
  }
  const Json& j = *doc;
  auto m = std::make_shared<PhysicMaterial>();
  size_t slash = fullPath.find_last_of('/');
  std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
  // The file name without its extension is the fallback name, replaced if the JSON has one:
  // materials/Ball.json gives Ball. Without a dot the whole file name is kept.
  m->name_ = base.substr(0, base.find_last_of('.'));
  std::string err;
  if (!FromJson(j, *m, err)) {
    error = "physic material " + fullPath + ": " + err;
    return nullptr;
  }
  // Save relies on this path to write a reference instead of the values.
  m->assetPath_ = fullPath;
  return m;
}

bool FieldCodec<std::shared_ptr<PhysicMaterial>>::Load(const Json& j, std::shared_ptr<PhysicMaterial>& v,
                                                       LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  if (!j.is_object()) return c.Fail("expected {\"physicMaterial\": \"path\"}, an inline material object or null");
  if (j.contains(PhysicMaterial::kAssetKind)) {
    const Json& path = j[PhysicMaterial::kAssetKind];
    // A reference must stand alone: extra keys beside the path are an error, not overrides of the
    // file's values.
    if (!path.is_string() || j.size() != 1) return c.Fail("expected {\"physicMaterial\": \"path\"}");
    std::string err;
    auto m = Assets::Load<PhysicMaterial>(path.get<std::string>(), err);
    if (!m) return c.Fail(err);
    v = m;
    return true;
  }
  auto m = std::make_shared<PhysicMaterial>();
  // Set before FromJson so that a name in the object replaces it.
  m->name_ = "inline";
  std::string err;
  if (!PhysicMaterial::FromJson(j, *m, err)) return c.Fail("inline physic material: " + err);
  v = m;
  return true;
}

void FieldCodec<std::shared_ptr<PhysicMaterial>>::Save(const std::shared_ptr<PhysicMaterial>& v, Json& out) {
  if (!v) {
    out = nullptr;
    return;
  }
  // Only the path is written for a material from a file; its current values are not.
  if (!v->assetPath().empty()) {
    std::string path = v->assetPath();
    const std::string root = Assets::Root() + "/";
    // Strips the assets folder only as a prefix. The slash added to root keeps a sibling such as
    // assets2 from matching assets; a path outside the folder is written unchanged.
    if (path.rfind(root, 0) == 0) path = path.substr(root.size());
    out = Json{{PhysicMaterial::kAssetKind, path}};
    return;
  }
  out = v->ToJson();
}

}  // namespace engine
