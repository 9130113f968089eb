#pragma once
// Field codecs: how one field type is read from a scene file, written for
// inspection, and copied when an object is cloned. A component type declares
// its fields once (TypeBuilder::Field) and these three uses follow from it.
// Modules add codecs for their own types by specialising FieldCodec.
//
// Only the JSON forward declarations are visible here, so that the many units
// that declare fields do not all parse the full JSON header. A codec therefore
// writes into an out-parameter (Save(const T&, Json& out)) and templates reach
// a value only through the small detail::Json* accessors below; a codec body
// that needs more lives in a .cpp that includes <nlohmann/json.hpp>.
#include <array>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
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
struct FieldCodec;  // bool Load(const Json&, T&, LoadContext&); void Save(const T&, Json& out); void Copy(const T&, T&,
                    // const CloneMap&)

namespace detail {
// Out-of-line views of a JSON value for codec templates (see the top of this file).
/// Whether j is null / a list.
bool JsonIsNull(const Json& j);
bool JsonIsArray(const Json& j);
/// Number of elements of a list or members of an object (0 for other values).
size_t JsonSize(const Json& j);
/// Element i of a list; i must be below JsonSize(j).
const Json& JsonAt(const Json& j, size_t i);
/// The string member key of j, or null when j is no object or holds no string there.
const std::string* JsonStringMember(const Json& j, const char* key);
/// The value as JSON text, for error messages.
std::string JsonDump(const Json& j);
/// Makes out null / an empty list / the string s.
void JsonSetNull(Json& out);
void JsonSetArray(Json& out);
void JsonSetString(Json& out, const std::string& s);
/// Appends a null element to the list out and returns it; valid until the next append.
Json& JsonAppend(Json& out);
/// Makes out an object when it is not one and returns its member key (null when new).
Json& JsonKey(Json& out, const char* key);
}  // namespace detail

template <class T>
struct PlainCopy {
  static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static bool Load(const Json& j, bool& v, LoadContext& c);
  static void Save(const bool& v, Json& out);
};

/// Numbers. Defined in Fields.cpp for each built-in arithmetic type.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
  static bool Load(const Json& j, T& v, LoadContext& c);
  static void Save(const T& v, Json& out);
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
/// Writes the value's name, or its number when the table has no name for it.
void SaveEnumByName(long long v, const EnumEntry* entries, size_t count, Json& out);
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
  static void Save(const T& v, Json& out) {
    detail::SaveEnumByName(static_cast<long long>(v), Table::kEntries.data(), Table::kCount, out);
  }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static bool Load(const Json& j, std::string& v, LoadContext& c);
  static void Save(const std::string& v, Json& out) { detail::JsonSetString(out, v); }
};

namespace detail {
bool LoadFloats(const Json& j, float* out, size_t minN, size_t maxN, LoadContext& c);
/// Writes the n floats at v as a list.
void SaveFloats(const float* v, size_t n, Json& out);
}  // namespace detail

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
  static bool Load(const Json& j, Vector2& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 2, 2, c); }
  static void Save(const Vector2& v, Json& out) { detail::SaveFloats(&v.x, 2, out); }
};
template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
  static bool Load(const Json& j, Vector3& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 3, 3, c); }
  static void Save(const Vector3& v, Json& out) { detail::SaveFloats(&v.x, 3, out); }
};
template <>
struct FieldCodec<Vector4> : PlainCopy<Vector4> {
  static bool Load(const Json& j, Vector4& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 4, 4, c); }
  static void Save(const Vector4& v, Json& out) { detail::SaveFloats(&v.x, 4, out); }
};
/// Colours: [r, g, b] or [r, g, b, a] (alpha 1 when left out).
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static bool Load(const Json& j, Color& v, LoadContext& c) {
    v.a = 1.0f;
    return detail::LoadFloats(j, &v.r, 3, 4, c);
  }
  static void Save(const Color& v, Json& out) { detail::SaveFloats(&v.r, 4, out); }
};
template <>
struct FieldCodec<Rect> : PlainCopy<Rect> {
  static bool Load(const Json& j, Rect& v, LoadContext& c) { return detail::LoadFloats(j, &v.x, 4, 4, c); }
  static void Save(const Rect& v, Json& out) { detail::SaveFloats(&v.x, 4, out); }
};
/// Rotations: Euler degrees [x, y, z], or {"quaternion": [x, y, z, w]}.
template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
  static bool Load(const Json& j, Quaternion& v, LoadContext& c);
  static void Save(const Quaternion& v, Json& out);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Load(const Json& j, std::vector<T>& v, LoadContext& c) {
    if (!detail::JsonIsArray(j)) return c.Fail("expected a list");
    std::vector<T> out(detail::JsonSize(j));
    for (size_t i = 0; i < out.size(); ++i) {
      if (!FieldCodec<T>::Load(detail::JsonAt(j, i), out[i], c))
        return c.Fail("[" + std::to_string(i) + "]: " + c.error);
    }
    v = std::move(out);
    return true;
  }
  static void Save(const std::vector<T>& v, Json& out) {
    detail::JsonSetArray(out);
    for (auto& e : v) FieldCodec<T>::Save(e, detail::JsonAppend(out));
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], m);
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Load(const Json& j, std::array<T, N>& v, LoadContext& c) {
    if (!detail::JsonIsArray(j) || detail::JsonSize(j) != N) return c.Fail("expected a list of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i)
      if (!FieldCodec<T>::Load(detail::JsonAt(j, i), v[i], c)) return c.Fail("[" + std::to_string(i) + "]: " + c.error);
    return true;
  }
  static void Save(const std::array<T, N>& v, Json& out) {
    detail::JsonSetArray(out);
    for (auto& e : v) FieldCodec<T>::Save(e, detail::JsonAppend(out));
  }
  static void Copy(const std::array<T, N>& s, std::array<T, N>& d, const CloneMap& m) {
    for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(s[i], d[i], m);
  }
};

namespace detail {
GameObject* ResolveObjectRef(const Json& j, LoadContext& c);
Component* ResolveComponentRef(const Json& j, LoadContext& c, const char* wantedType, bool (*isA)(Component*));
/// Writes {"object": name}, {"component": [name, "Type"]} or null.
void SaveObjectRef(const Object* o, Json& out);
}  // namespace detail

/// {"object": id} or null.
template <>
struct FieldCodec<Handle<GameObject>> {
  static bool Load(const Json& j, Handle<GameObject>& v, LoadContext& c);
  static void Save(const Handle<GameObject>& v, Json& out);
  static void Copy(const Handle<GameObject>& s, Handle<GameObject>& d, const CloneMap& m);
};

/// {"component": [id, "Type"]}, {"object": id} (its first component of the field's
/// type), or null. A reference that matches nothing is an error.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Load(const Json& j, Handle<T>& v, LoadContext& c) {
    if (detail::JsonIsNull(j)) {
      v = nullptr;
      return true;
    }
    Component* comp = detail::ResolveComponentRef(j, c, typeid(T).name(),
                                                  [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
    if (!comp) return false;
    v = Handle<T>(dynamic_cast<T*>(comp));
    return true;
  }
  static void Save(const Handle<T>& v, Json& out) { detail::SaveObjectRef(v.get(), out); }
  static void Copy(const Handle<T>& s, Handle<T>& d, const CloneMap& m) {
    auto it = m.find(s.get());
    d = it != m.end() ? Handle<T>(static_cast<T*>(it->second)) : s;
  }
};

}  // namespace engine
