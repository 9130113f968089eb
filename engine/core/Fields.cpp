/*
 * Converts component fields to and from JSON and turns references in a scene file into live
 * objects. The helpers in detail work on raw JSON, and the FieldCodec members at the end wrap them
 * for single types. Loaders report a problem through the context's Fail and return false or null.
 * References are looked up in the context's object table, so the objects and components a field
 * points at must exist before the field is loaded.
 */
#include "engine/core/Fields.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace detail {

bool JsonIsNull(const Json& j) { return j.is_null(); }
bool JsonIsArray(const Json& j) { return j.is_array(); }
size_t JsonSize(const Json& j) { return j.is_array() || j.is_object() ? j.size() : 0; }
const Json& JsonAt(const Json& j, size_t i) { return j[i]; }
// The pointer aims into j itself, so it is valid only while that document lives unchanged. Null
// covers a non-object, a missing key and a value that is not a string.
const std::string* JsonStringMember(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}
std::string JsonDump(const Json& j) { return j.dump(); }
void JsonSetNull(Json& out) { out = nullptr; }
void JsonSetArray(Json& out) { out = Json::array(); }
void JsonSetString(Json& out, const std::string& s) { out = s; }
// Adds a null for the caller to fill in. The next append may move the list's elements, so finish
// with one reference before asking for another.
Json& JsonAppend(Json& out) {
  out.push_back(nullptr);
  return out.back();
}
// Whatever out held is dropped unless it is already an object, which lets a caller start from null
// and add keys one at a time.
Json& JsonKey(Json& out, const char* key) {
  if (!out.is_object()) out = Json::object();
  return out[key];
}

bool LoadEnumByName(const Json& j, long long& v, const EnumEntry* entries, size_t count, LoadContext& c) {
  auto names = [&] {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += (i ? ", \"" : "\"") + std::string(entries[i].name) + "\"";
    return out;
  };
  // Numbers are refused even when they match a value: files stay readable and
  // survive a reordering of the enum.
  if (j.is_number()) return c.Fail("expected a name (one of " + names() + "), found the number " + j.dump());
  if (!j.is_string()) return c.Fail("expected one of " + names());
  const std::string& s = j.get_ref<const std::string&>();
  for (size_t i = 0; i < count; ++i)
    if (s == entries[i].name) {
      v = entries[i].value;
      return true;
    }
  return c.Fail("unknown value \"" + s + "\" (expected one of " + names() + ")");
}

void SaveEnumByName(long long v, const EnumEntry* entries, size_t count, Json& out) {
  for (size_t i = 0; i < count; ++i)
    if (entries[i].value == v) {
      out = entries[i].name;
      return;
    }
  out = v;
}

// Fills out from its start and leaves places past the list's length untouched: with limits 2 and
// 4, a three-number list sets out[0] to out[2]. out needs room for maxN, and a failure partway
// leaves the earlier numbers written.
bool LoadFloats(const Json& j, float* out, size_t minN, size_t maxN, LoadContext& c) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN)
    return c.Fail(minN == maxN
                      ? "expected a list of " + std::to_string(minN) + " numbers"
                      : "expected a list of " + std::to_string(minN) + " to " + std::to_string(maxN) + " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return c.Fail("expected numbers, found " + j[i].dump());
    // Converting a double beyond float's range is undefined, as for a single number.
    const double d = j[i].get<double>();
    // Written as a negated test so that NaN, which compares false with everything, would be
    // refused too.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
      return c.Fail("out of range: " + j[i].dump());
    out[i] = static_cast<float>(d);
  }
  return true;
}

void SaveFloats(const float* v, size_t n, Json& out) {
  out = Json::array();
  for (size_t i = 0; i < n; ++i) out.push_back(v[i]);
}

// The id is looked up in the context's table of this file's objects; with no table, every
// reference fails.
GameObject* ResolveObjectRef(const Json& j, LoadContext& c) {
  if (!j.is_object() || !j.contains("object") || !j["object"].is_number_integer()) {
    c.Fail("expected {\"object\": id}");
    return nullptr;
  }
  int id = j["object"].get<int>();
  GameObject* found = nullptr;
  if (c.objects) {
    auto it = c.objects->find(id);
    if (it != c.objects->end()) found = it->second;
  }
  if (!found) c.Fail("reference to object " + std::to_string(id) + ", which is not in this file");
  return found;
}

// Accepts two forms. {"component": [12, "Door"]} takes the first component on object 12 whose type
// has exactly that name, and fails if that one does not fit the field. {"object": 12} takes the
// first component that fits, whatever its name. isA decides what fits.
Component* ResolveComponentRef(const Json& j, LoadContext& c, const char*, bool (*isA)(Component*)) {
  if (j.is_object() && j.contains("component")) {
    const Json& r = j["component"];
    if (!r.is_array() || r.size() != 2 || !r[0].is_number_integer() || !r[1].is_string()) {
      c.Fail("expected {\"component\": [id, \"Type\"]}");
      return nullptr;
    }
    Json objRef = {{"object", r[0]}};
    GameObject* go = ResolveObjectRef(objRef, c);
    if (!go) return nullptr;
    std::string type = r[1].get<std::string>();
    for (auto& comp : go->components()) {
      if (comp->type()->name != type) continue;
      if (!isA(comp.get())) {
        c.Fail("component " + type + " on object " + std::to_string(r[0].get<int>()) +
               " is not of the type this field holds");
        return nullptr;
      }
      return comp.get();
    }
    c.Fail("object " + std::to_string(r[0].get<int>()) + " has no component " + type);
    return nullptr;
  }
  GameObject* go = ResolveObjectRef(j, c);
  if (!go) return nullptr;
  for (auto& comp : go->components())
    if (isA(comp.get())) return comp.get();
  c.Fail("object " + std::to_string(j["object"].get<int>()) + " has no component of the type this field holds");
  return nullptr;
}

void SaveObjectRef(const Object* o, Json& out) {
  out = nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(o))
    out = Json{{"object", go->name()}};
  else if (auto* c = dynamic_cast<const Component*>(o))
    out = Json{{"component", {c->gameObject()->name(), c->type() ? c->type()->name : "?"}}};
}

// Finds the component and stores in method a pointer into its type's method table. That is not a
// copy, so it lasts only as long as the table entry. On failure method is left untouched.
Component* ResolveBinding(const Json& j, LoadContext& c, const std::any** method) {
  if (!j.is_object() || !j.contains("object") || !j.contains("component") || !j.contains("method") ||
      !j["component"].is_string() || !j["method"].is_string()) {
    c.Fail("a binding needs \"object\", \"component\" and \"method\"");
    return nullptr;
  }
  GameObject* go = ResolveObjectRef(j, c);
  if (!go) return nullptr;
  std::string type = j["component"].get<std::string>();
  std::string name = j["method"].get<std::string>();
  for (auto& comp : go->components()) {
    if (comp->type()->name != type) continue;
    auto it = comp->type()->methods.find(name);
    if (it == comp->type()->methods.end()) {
      c.Fail("component " + type + " has no registered method " + name);
      return nullptr;
    }
    *method = &it->second;
    return comp.get();
  }
  c.Fail("object " + std::to_string(j["object"].get<int>()) + " has no component " + type);
  return nullptr;
}

}  // namespace detail

bool FieldCodec<bool>::Load(const Json& j, bool& v, LoadContext& c) {
  if (!j.is_boolean()) return c.Fail("expected true or false");
  v = j.get<bool>();
  return true;
}
void FieldCodec<bool>::Save(const bool& v, Json& out) { out = v; }

// Integer fields need a number written without a fraction, so 3.0 is refused for an int; a float
// field takes either spelling.
template <class T>
bool FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Load(const Json& j, T& v,
                                                                                                LoadContext& c) {
  if (!j.is_number()) return c.Fail("expected a number");
  if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) return c.Fail("expected a whole number");
    // A number the field cannot hold would wrap: refuse it instead.
    const bool fits =
        j.is_number_unsigned()
            ? j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max())
            : j.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                  (std::is_unsigned_v<T> ||
                   j.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max()));
    // Each JSON number is compared in its own 64-bit type, so the test itself does not wrap. For
    // unsigned char, 300 fails against 255 and -1 fails against 0. The signed branch skips the
    // upper test for unsigned fields, because the largest 64-bit unsigned value would turn into -1
    // as a long long.
    if (!fits) return c.Fail("out of range: " + j.dump());
  } else {
    // Converting a double beyond the field's range is undefined; infinities never come from JSON.
    const double d = j.get<double>();
    if (d > static_cast<double>(std::numeric_limits<T>::max()) ||
        d < -static_cast<double>(std::numeric_limits<T>::max()))
      return c.Fail("out of range: " + j.dump());
  }
  v = j.get<T>();
  return true;
}
template <class T>
void FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Save(const T& v, Json& out) {
  out = v;
}
// The number codec's bodies live here, so every arithmetic type a field may
// hold is instantiated once; a type missing from this list fails to link.
template struct FieldCodec<char>;
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned int>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;

bool FieldCodec<std::string>::Load(const Json& j, std::string& v, LoadContext& c) {
  if (!j.is_string()) return c.Fail("expected a string");
  v = j.get<std::string>();
  return true;
}

// The wrapper key keeps a saved quaternion apart from a plain list, which Load reads as Euler
// degrees.
void FieldCodec<Quaternion>::Save(const Quaternion& v, Json& out) {
  out = Json::object({{"quaternion", {v.x, v.y, v.z, v.w}}});
}

bool FieldCodec<Quaternion>::Load(const Json& j, Quaternion& v, LoadContext& c) {
  if (j.is_object() && j.contains("quaternion")) {
    float q[4];
    if (!detail::LoadFloats(j["quaternion"], q, 4, 4, c)) return false;
    // Brings a quaternion of another length back to unit length: [0, 0, 0, 2] becomes [0, 0, 0,
    // 1].
    v = Quaternion(q[0], q[1], q[2], q[3]).normalized();
    return true;
  }
  Vector3 e;
  // Writes three floats in a row starting at e.x, so Vector3 must keep x, y and z adjacent.
  if (!detail::LoadFloats(j, &e.x, 3, 3, c))
    return c.Fail("expected Euler degrees [x, y, z] or {\"quaternion\": [x, y, z, w]}");
  v = Quaternion::Euler(e);
  return true;
}

bool FieldCodec<Handle<GameObject>>::Load(const Json& j, Handle<GameObject>& v, LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  GameObject* go = detail::ResolveObjectRef(j, c);
  if (!go) return false;
  v = go;
  return true;
}
void FieldCodec<Handle<GameObject>>::Save(const Handle<GameObject>& v, Json& out) {
  detail::SaveObjectRef(v.get(), out);
}
void FieldCodec<Handle<GameObject>>::Copy(const Handle<GameObject>& s, Handle<GameObject>& d, const CloneMap& m) {
  // When a group of objects is cloned, a reference to one of them must follow its copy: m leads
  // from the source object to the clone. A target outside the group is not in m, so the new handle
  // keeps pointing at the same object as the old one.
  auto it = m.find(s.get());
  d = it != m.end() ? Handle<GameObject>(static_cast<GameObject*>(it->second)) : s;
}

}  // namespace engine
