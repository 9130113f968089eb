#pragma once
// Writes an object's state as JSON through the same field declarations that load
// it: name, tag, layer, active flags, pose, each component's enabled flag and
// fields, and children. For reports, debugging and tests.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;

Json Inspect(const GameObject* go, bool withChildren = true);
Json Inspect(const Component* c);

}  // namespace engine
