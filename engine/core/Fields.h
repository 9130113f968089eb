#pragma once
// Field codecs: how one field type is read from a scene file, written for
// inspection, and copied when an object is cloned. A component type declares
// its fields once (TypeBuilder::Field) and these three uses follow from it.
// Modules add codecs for their own types by specialising FieldCodec.
#include <array>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;
class Transform;

/// Where a value is being read from, for error messages and reference lookup.
struct LoadContext {
  std::string file;
  int objectId = 0;
  std::string field;
  /// Object ids of the file being loaded.
  const std::unordered_map<int, GameObject*>* objects = nullptr;
  std::string error;
  /// Sets error and returns false (the codec's failure path).
  bool Fail(const std::string& what) {
    error = what;
    return false;
  }
};

/// Old object to new object, for references inside a cloned hierarchy.
using CloneMap = std::unordered_map<const Object*, Object*>;

template <class T, class Enable = void>
struct FieldCodec;  // bool Load(const Json&, T&, LoadContext&); Json Save(const T&); void Copy(const T&, T&, const CloneMap&)

template <class T>
struct PlainCopy {
  static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static bool Load(const Json& j, bool& v, LoadContext& c) {
    if (!j.is_boolean()) return c.Fail("expected true or false");
    v = j.get<bool>();
    return true;
  }
  static Json Save(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
  static bool Load(const Json& j, T& v, LoadContext& c) {
    if (!j.is_number()) return c.Fail("expected a number");
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) return c.Fail("expected a whole number");
      // A number the field cannot hold would wrap: refuse it instead.
      const bool fits = j.is_number_unsigned()
                            ? j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max())
                            : j.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                                  (std::is_unsigned_v<T> || j.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max()));
      if (!fits) return c.Fail("out of range: " + j.dump());
    } else {
      // Converting a double beyond the field's range is undefined; infinities never come from JSON.
      const double d = j.get<double>();
      if (d > static_cast<double>(std::numeric_limits<T>::max()) || d < -static_cast<double>(std::numeric_limits<T>::max()))
        return c.Fail("out of range: " + j.dump());
    }
    v = j.get<T>();
    return true;
  }
  static Json Save(const T& v) { return v; }
};

namespace detail {
/// One value of a named enum, with its number widened for the shared loader.
struct EnumEntry {
  const char* name;
  long long value;
};
template <NamedEnum E>
struct EnumTable {
  static constexpr size_t kCount = std::size(EnumNames<E>::kNames);
  static constexpr std::array<EnumEntry, kCount> Make() {
    std::array<EnumEntry, kCount> out{};
    for (size_t i = 0; i < kCount; ++i)
      out[i] = {EnumNames<E>::kNames[i].first, static_cast<long long>(EnumNames<E>::kNames[i].second)};
    return out;
  }
  static constexpr std::array<EnumEntry, kCount> kEntries = Make();
};
/// Loads a value by name; a number or an unknown name fails with the list of names.
bool LoadEnumByName(const Json& j, long long& v, const EnumEntry* entries, size_t count, LoadContext& c);
/// The value's name, or its number when the table has no name for it.
Json SaveEnumByName(long long v, const EnumEntry* entries, size_t count);
}  // namespace detail

/// Enums are stored by the names of engine::EnumNames<E> (engine/core/EnumNames.h).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
  static_assert(NamedEnum<T>, "an enum field needs engine::EnumNames<E> declared next to the enum");
  using Table = detail::EnumTable<T>;
  static bool Load(const Json& j, T& v, LoadContext& c) {
    long long n = 0;
    if (!detail::LoadEnumByName(j, n, Table::kEntries.data(), Table::kCount, c)) return false;
    v = static_cast<T>(n);
    return true;
  }
  static Json Save(const T& v) {
    return detail::SaveEnumByName(static_cast<long long>(v), Table::kEntries.data(), Table::kCount);
  }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static bool Load(const Json& j, std::string& v, LoadContext& c) {
    if (!j.is_string()) return c.Fail("expected a string");
    v = j.get<std::string>();
    return true;
  }
  static Json Save(const std::string& v) { return v; }
};

namespace detail {
bool LoadFloats(const Json& j, float* out, size_t minN, size_t maxN, LoadContext& c);
}

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
  static bool Load(const Json& j, Vector2& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 2, 2, c); }
  static Json Save(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
  static bool Load(const Json& j, Vector3& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 3, 3, c); }
  static Json Save(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> : PlainCopy<Vector4> {
  static bool Load(const Json& j, Vector4& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 4, 4, c); }
  static Json Save(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
/// Colours: [r, g, b] or [r, g, b, a] (alpha 1 when left out).
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static bool Load(const Json& j, Color& v, LoadContext& c) {
    v.a = 1.0f;
    return detail::LoadFloats(j, &v.r, 3, 4, c);
  }
  static Json Save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<Rect> : PlainCopy<Rect> {
  static bool Load(const Json& j, Rect& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 4, 4, c); }
  static Json Save(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};
/// Rotations: Euler degrees [x, y, z], or {"quaternion": [x, y, z, w]}.
template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
  static bool Load(const Json& j, Quaternion& v, LoadContext& c);
  static Json Save(const Quaternion& v) { return Json::object({{"quaternion", {v.x, v.y, v.z, v.w}}}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Load(const Json& j, std::vector<T>& v, LoadContext& c) {
    if (!j.is_array()) return c.Fail("expected a list");
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<T>::Load(j[i], out[i], c)) return c.Fail("[" + std::to_string(i) + "]: " + c.error);
    }
    v = std::move(out);
    return true;
  }
  static Json Save(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Save(e));
    return a;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], m);
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Load(const Json& j, std::array<T, N>& v, LoadContext& c) {
    if (!j.is_array() || j.size() != N) return c.Fail("expected a list of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i)
      if (!FieldCodec<T>::Load(j[i], v[i], c)) return c.Fail("[" + std::to_string(i) + "]: " + c.error);
    return true;
  }
  static Json Save(const std::array<T, N>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Save(e));
    return a;
  }
  static void Copy(const std::array<T, N>& s, std::array<T, N>& d, const CloneMap& m) {
    for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(s[i], d[i], m);
  }
};

namespace detail {
GameObject* ResolveObjectRef(const Json& j, LoadContext& c);
Component* ResolveComponentRef(const Json& j, LoadContext& c, const char* wantedType,
                               bool (*isA)(Component*));
Json SaveObjectRef(const Object* o);
}  // namespace detail

/// {"object": id} or null.
template <>
struct FieldCodec<Handle<GameObject>> {
  static bool Load(const Json& j, Handle<GameObject>& v, LoadContext& c);
  static Json Save(const Handle<GameObject>& v);
  static void Copy(const Handle<GameObject>& s, Handle<GameObject>& d, const CloneMap& m);
};

/// {"component": [id, "Type"]}, {"object": id} (its first component of the field's
/// type), or null. A reference that matches nothing is an error.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Load(const Json& j, Handle<T>& v, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return true;
    }
    Component* comp = detail::ResolveComponentRef(j, c, typeid(T).name(),
                                                  [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
    if (!comp) return false;
    v = Handle<T>(dynamic_cast<T*>(comp));
    return true;
  }
  static Json Save(const Handle<T>& v) { return detail::SaveObjectRef(v.get()); }
  static void Copy(const Handle<T>& s, Handle<T>& d, const CloneMap& m) {
    auto it = m.find(s.get());
    d = it != m.end() ? Handle<T>(static_cast<T*>(it->second)) : s;
  }
};

}  // namespace engine
