#include "engine/core/SceneBuild.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Static.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Every key an object entry may have: any other fails the load, so a misspelt
// "postion" is an error naming the object instead of an object left at the origin.
const std::set<std::string> kObjectKeys = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                           "rotation", "scale", "components", "children", "template", "overrides"};

std::string Chain(const std::vector<std::string>& names, const std::string& last) {
  std::string out;
  for (auto& n : names) out += n + " > ";
  return out + last;
}
}  // namespace

SceneBuild::SceneBuild(std::string file, std::shared_ptr<const Json> doc, Scene* scene, Transform* parent)
    : file_(std::move(file)), doc_(std::move(doc)), scene_(scene), parent_(parent) {}

SceneBuild::~SceneBuild() = default;

std::shared_ptr<const Json> SceneBuild::ReadJson(const std::string& path, std::string& error) {
  return ReadJsonFile(path, error);
}

// Returns false so that a caller can record the fault and leave in one statement.
bool SceneBuild::Fail(const std::string& what) {
  failed_ = true;
  error_ = file_ + ": " + what;
  return false;
}

// Puts the object in front of the fault, as in: object 7 "Ball": active: expected true or false.
// The name's type is tested here because Flatten can fail before it has checked the name.
bool SceneBuild::Fail(const Entry& e, const std::string& what) {
  std::string name = e.j->contains("name") && (*e.j)["name"].is_string() ? (*e.j)["name"].get<std::string>() : "";
  return Fail("object " + std::to_string(e.id) + (name.empty() ? "" : " \"" + name + "\"") + ": " + what);
}

// With no units counted the answer is 1, which also avoids dividing by zero.
float SceneBuild::progress() const {
  return totalUnits_ > 0 ? static_cast<float>(doneUnits_) / static_cast<float>(totalUnits_) : 1.0f;
}

bool SceneBuild::Flatten(const Json& list, int parent, int depth) {
  if (!list.is_array()) return Fail("\"objects\"/\"children\" must be a list");
  for (auto& j : list) {
    if (!j.is_object()) return Fail("an object entry must be a JSON object");
    int id = 0;
    if (!j.contains("id") || !JsonToInt(j["id"], id)) {
      return Fail(j.contains("id") && j["id"].is_number_integer()
                      ? "object id " + j["id"].dump() + " is outside the range of ids (a 32-bit signed number)"
                      : "an object has no whole-number \"id\"");
    }
    Entry e{&j, parent, id, nullptr, false, {}};
    for (auto& [k, v] : j.items())
      if (!kObjectKeys.count(k)) return Fail(e, "unknown key \"" + k + "\"");
    if (ids_.count(id)) return Fail(e, "id is used twice in this file");
    ids_[id] = nullptr;  // claimed now; the object behind it comes in the objects stage
    e.isTemplate = j.contains("template");
    if (!e.isTemplate && (!j.contains("name") || !j["name"].is_string())) return Fail(e, "missing \"name\"");
    entries_.push_back(e);
    // Progress in units: building an object or a component is one, loading its
    // fields another, so a loading bar moves evenly over a file of mixed objects.
    totalUnits_ +=
        2 + (j.contains("components") && j["components"].is_array() ? 2 * static_cast<int>(j["components"].size()) : 0);
    if (j.contains("children")) {
      // Every later walk of the hierarchy recurses; a bound here keeps a broken file from overflowing the stack.
      if (depth + 1 > kMaxHierarchyDepth)
        return Fail(e, "children nested deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
      if (!Flatten(j["children"], static_cast<int>(entries_.size()) - 1, depth + 1)) return false;
    }
  }
  return true;
}

// Returns true when there is nothing left to do, and that includes a failure, so the caller must
// test failed() before Activate. Flattening ignores the budget and runs whole in the first call;
// after that an entry is not split, so the last one may overrun the budget.
bool SceneBuild::Step(int budget) {
  if (finished()) return true;
  // A failed build counts as finished (the caller reads failed()), so every early
  // return below answers true.
  if (stage_ == Stage::Flatten) {
    // Fail yields false, but a failed build must not be stepped again, hence the "|| true".
    if (!doc_ || !doc_->is_object() || !doc_->contains("objects")) return Fail("expected {\"objects\": [...]}") || true;
    if (!Flatten((*doc_)["objects"], -1, 0)) return true;
    stage_ = Stage::Objects;
    cursor_ = 0;
  }
  // Two passes over the entries: every object and component of the file exists
  // before the first field loads, so a field may refer to any object by id, also
  // one further down the file. The budget spreads a large file over frames; an
  // object is never split, so a frame may go a little over it.
  while (budget > 0 && stage_ != Stage::Done) {
    // Each stage walks the full list before the next begins, which is why no field is loaded until
    // all objects of the file exist.
    if (cursor_ >= entries_.size()) {
      cursor_ = 0;
      stage_ = stage_ == Stage::Objects ? Stage::Fields : Stage::Done;
      continue;
    }
    Entry& e = entries_[cursor_++];
    int units = 1 + static_cast<int>(e.comps.size());
    bool ok = stage_ == Stage::Objects ? BuildObject(e) : LoadFields(e);
    if (!ok) return true;
    budget -= units;
    // The component count is read again because BuildObject has just filled it: an object with 3
    // components adds 4 here in each stage, matching the 8 that Flatten counted.
    doneUnits_ += 1 + static_cast<int>(e.comps.size());
  }
  if (stage_ == Stage::Done) doneUnits_ = totalUnits_;
  return finished();
}

bool SceneBuild::BuildObject(Entry& e) {
  const Json& j = *e.j;
  GameObject* go = nullptr;
  Transform* parentT = e.parent >= 0 ? entries_[e.parent].go->transform() : parent_;
  if (e.isTemplate) {
    std::string err;
    if (!j["template"].is_string()) return Fail(e, "\"template\" must be a template name");
    TemplateRef t = TemplateRef::Get(j["template"].get<std::string>(), err);
    if (!t) return Fail(e, err);
    // A template that reaches itself again would build forever.
    if (std::find(templates_.begin(), templates_.end(), t.name) != templates_.end())
      return Fail(e, "template " + t.name + " uses itself (" + Chain(templates_, t.name) + ")");
    // Built whole at once, by a build of its own with its own ids: the template's
    // ids never clash with this file's, and its objects are complete before the
    // overrides of this entry load over them in the fields stage.
    SceneBuild inner(Assets::FullPath("templates/" + t.name + ".json"), t.doc, scene_, nullptr);
    inner.templates_ = templates_;
    inner.templates_.push_back(t.name);
    inner.Step(1 << 30);
    if (inner.failed() || inner.roots().size() != 1) {
      std::string why = inner.failed() ? inner.error() : "must hold exactly one root object";
      inner.Abort();
      return Fail(e, "template " + t.name + ": " + why);
    }
    go = inner.roots()[0];
    for (GameObject* g : inner.all_) all_.push_back(g);  // so that an Abort of this build frees them too
    // Detach from the scene's roots; linked below like any other object.
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    if (j.contains("name")) {
      if (!j["name"].is_string()) {
        Link(e, go, parentT);  // so that Abort finds it
        return Fail(e, "\"name\" must be a string");
      }
      go->name_ = j["name"].get<std::string>();
    }
  } else {
    go = new GameObject(j["name"].get<std::string>(), scene_);
    World::Current().Register(go);
    all_.push_back(go);
  }
  Link(e, go, parentT);
  Transform* t = go->transform_;

  LoadContext c{file_, e.id, "", &ids_, ""};
  auto vec = [&](const char* key, auto& out) -> bool {
    if (!j.contains(key)) return true;
    using V = std::decay_t<decltype(out)>;
    if (!FieldCodec<V>::Load(j[key], out, c)) return Fail(e, std::string(key) + ": " + c.error);
    return true;
  };
  if (!vec("position", t->localPosition_) || !vec("rotation", t->localRotation_) || !vec("scale", t->localScale_))
    return false;
  t->MarkChanged();  // the pose was written past the setters (and a template's copy was just placed)
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) return Fail(e, "active: expected true or false");
    go->activeSelf_ = j["active"].get<bool>();
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) return Fail(e, "tag: expected a string");
    std::string tag = j["tag"].get<std::string>();
    if (!ProjectSettings::Get().HasTag(tag)) return Fail(e, "tag \"" + tag + "\" is not defined in project.json");
    go->tag_ = tag;
  }
  if (j.contains("layer")) {
    int layer = -1;
    if (j["layer"].is_string())
      layer = LayerMask::NameToLayer(j["layer"].get<std::string>());
    else if (!JsonToInt(j["layer"], layer))
      layer = -1;
    if (layer < 0 || layer > 31) {
      return Fail(e, j["layer"].is_string() || j["layer"].is_number_integer()
                         ? "layer " + j["layer"].dump() + " is not defined in project.json"
                         : "layer: expected a layer name or a number 0..31");
    }
    go->layer_ = layer;
  }
  if (j.contains("components")) {
    if (!j["components"].is_array()) return Fail(e, "components: expected a list");
    for (auto& cj : j["components"]) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        return Fail(e, "a component entry needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      const ComponentType* ct = TypeRegistry::Find(type);
      if (!ct) return Fail(e, "unknown component type \"" + type + "\"");
      if (!ct->factory) return Fail(e, "component type \"" + type + "\" cannot be created");
      // Made with its defaults; its fields wait for the second pass.
      e.comps.push_back(go->Attach(ct->factory(), *ct));
    }
  }
  return true;
}

bool SceneBuild::LoadFields(Entry& e) {
  const Json& j = *e.j;
  LoadContext c{file_, e.id, "", &ids_, ""};
  auto loadInto = [&](Component* comp, const Json& fields, const std::string& type) -> bool {
    if (!fields.is_object()) return Fail(e, "component " + type + ": \"fields\" must be an object");
    for (auto& [k, v] : fields.items()) {
      const FieldDecl* f = comp->type()->FindField(k);
      if (!f) return Fail(e, "component " + type + ": unknown field \"" + k + "\"");
      c.field = k;
      if (!f->load(comp, v, c)) return Fail(e, "component " + type + ": field " + k + ": " + c.error);
    }
    return true;
  };
  if (j.contains("components")) {
    // The list was checked when its components were made: entry i is e.comps[i].
    const Json& list = j["components"];
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& cj = list[i];
      std::string type = cj["type"].get<std::string>();
      for (auto& [k, v] : cj.items())
        if (k != "type" && k != "enabled" && k != "fields")
          return Fail(e, "component " + type + ": unknown key \"" + k + "\" (fields go under \"fields\")");
      if (cj.contains("enabled")) {
        if (!cj["enabled"].is_boolean()) return Fail(e, "component " + type + ": enabled: expected true or false");
        e.comps[i]->enabled_ = cj["enabled"].get<bool>();
      }
      if (cj.contains("fields") && !loadInto(e.comps[i], cj["fields"], type)) return false;
    }
  }
  // After the template's own fields (loaded when it was built), so an override wins.
  if (j.contains("overrides")) {
    if (!e.isTemplate) return Fail(e, "\"overrides\" only apply to template instances");
    if (!j["overrides"].is_object()) return Fail(e, "overrides: expected an object of component type to fields");
    for (auto& [type, fields] : j["overrides"].items()) {
      Component* target = nullptr;
      for (auto& comp : e.go->components_)
        if (comp->type()->name == type) {
          target = comp.get();
          break;
        }
      if (!target) return Fail(e, "override for component " + type + ", which the template's root does not have");
      if (!loadInto(target, fields, type)) return false;
    }
  }
  return true;
}

void SceneBuild::Activate() {
  // The one flush of a build: created and enabled calls wait until every
  // object and field exists, so a component's OnCreate can reach any object
  // of the file through its references, whatever the file order.
  std::vector<GameObject*> on, off;
  for (GameObject* r : roots_) {
    Transform* p = r->transform_->parent_;
    // A root under an inactive parent must not count as active; one without a parent depends on
    // its own flag alone.
    r->RefreshActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true, on, off);
  }
  World::Current().ActivateBatch(on);
}

// Sets both directions of the parent link directly. roots_ collects the top-level objects of this
// build, even when they hang under parent_ and so are not roots of the scene.
void SceneBuild::Link(Entry& e, GameObject* go, Transform* parentT) {
  e.go = go;
  ids_[e.id] = go;
  Transform* t = go->transform_;
  if (parentT) {
    t->parent_ = parentT;
    parentT->children_.push_back(t);
  } else {
    scene_->roots_.push_back(go);
  }
  if (e.parent < 0) roots_.push_back(go);
}

void SceneBuild::Abort() {
  // Nothing was created or enabled yet, so this frees without lifecycle calls.
  // Every object made is freed, not only the roots: a build can fail halfway
  // through linking an object (a template's copy is made before it is placed).
  // Handles, because freeing a parent frees its children with it.
  std::vector<Handle<GameObject>> built(all_.begin(), all_.end());
  for (auto& h : built)
    if (GameObject* g = h.get(); g && !g->isDestroyed()) World::Current().DestroyImmediate(g);
  // Do not step the build after this: entries_ and ids_ still hold pointers to the freed objects.
  all_.clear();
  roots_.clear();
}

// Copies original and everything below it, and puts the new root under parent or, if that is null,
// among the roots of scene. It does not refresh the active state or run ActivateBatch; that is
// left to the caller.
GameObject* SceneBuild::Clone(const GameObject* original, Transform* parent, Scene* scene) {
  // Nothing is switched on here: the caller places the copy first and activates it
  // after, as a scene build does.
  CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  // Pass 1: objects and components.
  std::function<GameObject*(const GameObject*, Transform*)> make = [&](const GameObject* src, Transform* p) {
    auto* go = new GameObject(src->name_, scene);
    World::Current().Register(go);
    go->tag_ = src->tag_;
    go->layer_ = src->layer_;
    go->activeSelf_ = src->activeSelf_;
    Transform* t = go->transform_;
    t->localPosition_ = src->transform_->localPosition_;
    t->localRotation_ = src->transform_->localRotation_;
    t->localScale_ = src->transform_->localScale_;
    t->MarkChanged();
    // Records each original beside its copy, here and for transforms and components, so that pass
    // 2 can redirect references.
    map[src] = go;
    map[src->transform_] = t;
    if (p) {
      t->parent_ = p;
      p->children_.push_back(t);
    } else {
      scene->roots_.push_back(go);
    }
    for (auto& c : src->components_) {
      // The new GameObject already has its transform, whose pose was copied above; attaching
      // another would give it two.
      if (c.get() == src->transform_) continue;
      if (!c->type()->factory) {
        // Said and left out rather than failing the whole copy halfway through.
        Log::Error("Instantiate: component type of \"" + src->name_ + "\" cannot be cloned (not registered)");
        continue;
      }
      Component* nc = go->Attach(c->type()->factory(), *c->type());
      nc->enabled_ = c->enabled_;
      map[c.get()] = nc;
    }
    pairs.emplace_back(src, go);
    for (Transform* child : src->transform_->children_) make(child->gameObject(), t);
    return go;
  };
  GameObject* root = make(original, parent);
  // Pass 2: fields, with references inside the clone pointing at the clone (the map
  // is complete only now) and references outside it keeping their targets.
  for (auto& [src, dst] : pairs)
    for (auto& c : src->components_) {
      auto it = map.find(c.get());
      // A component that could not be cloned has no entry in the map and is passed over.
      if (it == map.end() || c.get() == src->transform_) continue;
      for (auto& f : c->type()->fields) f.copy(c.get(), static_cast<Component*>(it->second), map);
    }
  return root;
}

// ---------------------------------------------------------------- templates

namespace {
// Template files read so far; a new world reads them again (like the asset cache).
std::map<std::string, std::shared_ptr<const Json>>& TemplateCache() {
  static std::map<std::string, std::shared_ptr<const Json>> cache;
  // The static initializer registers the clearing callback once, on first use. Documents are
  // shared, so a TemplateRef taken earlier keeps its own alive after the cache is emptied.
  static bool registered = (StaticRegistry::Add([] { cache.clear(); }), true);
  (void)registered;
  return cache;
}

// A template name is a file inside the templates folder: "Ball" or "Props/Crate",
// never a way out of it ("../scenes/Boot", "/etc/passwd").
bool InsideTemplates(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}
}  // namespace

// Starts the chain with the template being built, so that its first use of itself is found. Call
// it before Step.
void SceneBuild::BuildingTemplate(const std::string& name) { templates_.push_back(name); }

TemplateRef TemplateRef::Get(const std::string& name, std::string& error) {
  if (!InsideTemplates(name)) {
    error = "template name \"" + name + "\" must name a file inside " + Assets::FullPath("templates");
    return {};
  }
  auto& cache = TemplateCache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto doc = SceneBuild::ReadJson(Assets::FullPath("templates/" + name + ".json"), error);
    // A failed read is not cached, so the next Get tries the file again.
    if (!doc) return {};
    it = cache.emplace(name, doc).first;
  }
  return {name, it->second};
}

void FieldCodec<TemplateRef>::Save(const TemplateRef& v, Json& out) { out = v ? Json({{"template", v.name}}) : Json(); }

bool FieldCodec<TemplateRef>::Load(const Json& j, TemplateRef& v, LoadContext& c) {
  if (j.is_null()) {
    v = {};
    return true;
  }
  if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
    return c.Fail("expected {\"template\": \"Name\"}");
  std::string err;
  v = TemplateRef::Get(j["template"].get<std::string>(), err);
  if (!v) return c.Fail(err);
  return true;
}

namespace {
// Builds a template; the pose, when given, is set before activation so that
// created calls see where the object stands.
GameObject* BuildTemplate(const TemplateRef& t, Transform* parent, const Vector3* pos, const Quaternion* rot) {
  if (!t) {
    Log::Error("Instantiate: the template reference is empty");
    return nullptr;
  }
  World& w = World::Current();
  Scene* scene = parent ? parent->gameObject()->scene() : w.activeScene();
  if (!scene) scene = w.CreateScene("Untitled");
  SceneBuild b(Assets::FullPath("templates/" + t.name + ".json"), t.doc, scene, parent);
  b.BuildingTemplate(t.name);  // the first link of the chain that refuses a template using itself
  b.Step(1 << 30);             // whole, at once: the caller wants the object back now
  if (b.failed() || b.roots().size() != 1) {
    Log::Error("Instantiate: " +
               (b.failed() ? b.error() : "template " + t.name + " must hold exactly one root object"));
    b.Abort();
    return nullptr;
  }
  if (pos) b.roots()[0]->transform()->SetPositionAndRotation(*pos, *rot);
  b.Activate();
  return b.roots()[0];
}
}  // namespace

// Without a pose the root keeps the position and rotation from the template file.
GameObject* Instantiate(const TemplateRef& t, Transform* parent) { return BuildTemplate(t, parent, nullptr, nullptr); }

GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return BuildTemplate(t, parent, &position, &rotation);
}

}  // namespace engine
