/*
 * Turns live objects into JSON trees. The GameObject overload writes the object's own state, then
 * calls the Component overload for its components and itself for its children. Component fields go
 * through the save function each field declares, which writes straight into the member made for
 * it.
 */
#include "engine/core/Inspect.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Json Inspect(const Component* c) {
  Json j;
  j["type"] = c->type() && !c->type()->name.empty() ? c->type()->name : "?";
  j["enabled"] = c->enabled();
  // Starts as an empty object, so a component without fields reports {} and not null.
  Json fields = Json::object();
  if (c->type())
    for (auto& f : c->type()->fields) f.save(c, fields[f.name]);
  j["fields"] = fields;
  return j;
}

Json Inspect(const GameObject* go, bool withChildren) {
  if (!go) return nullptr;
  const Transform* t = go->transform();
  Json j;
  j["name"] = go->name();
  j["tag"] = go->tag();
  j["layer"] = LayerMask::LayerToName(go->layer());
  j["active"] = go->activeSelf();
  j["activeInHierarchy"] = go->activeInHierarchy();
  FieldCodec<Vector3>::Save(t->localPosition(), j["position"]);
  FieldCodec<Vector3>::Save(t->localEulerAngles(), j["rotation"]);
  FieldCodec<Vector3>::Save(t->localScale(), j["scale"]);
  Json comps = Json::array();
  // The transform is left out here because its pose is already written above.
  for (auto& c : go->components())
    if (c.get() != t) comps.push_back(Inspect(c.get()));
  j["components"] = comps;
  if (withChildren && t->childCount() > 0) {
    Json kids = Json::array();
    // Helpers made at run time and flagged not to be saved stay out of reports.
    for (Transform* k : t->children())
      if (!k->gameObject()->HasHideFlag(HideFlags::DontSave)) kids.push_back(Inspect(k->gameObject(), true));
    // When all children were filtered out, the key is absent, just as for an object without
    // children.
    if (!kids.empty()) j["children"] = kids;
  }
  return j;
}

}  // namespace engine
