#pragma once
// Object templates: JSON files in assets/templates/<Name>.json holding one root
// object (with children) in the scene-file format. Fields refer to them as
// {"template": "Ball"}; Instantiate builds a fresh copy.
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

struct TemplateRef {
  std::string name;
  std::shared_ptr<const Json> doc;
  explicit operator bool() const { return doc != nullptr; }
  /// Looks a template up by name; an empty ref (and error set) if it is missing or malformed.
  static TemplateRef Get(const std::string& name, std::string& error);
};

template <>
struct FieldCodec<TemplateRef> {
  static bool Load(const Json& j, TemplateRef& v, LoadContext& c);
  static void Save(const TemplateRef& v, Json& out);
  static void Copy(const TemplateRef& s, TemplateRef& d, const CloneMap&) { d = s; }
};

/// Builds the template in the active scene (or under parent); created and enabled
/// run inside the call. Null, with an error line, for an empty or broken template.
GameObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
