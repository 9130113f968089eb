#pragma once
// Enum fields in scene files by name ("SolidColor") or by number (2).
// Specialise EnumNames<E> with a kNames table next to the enum, then
//   template <> struct engine::FieldCodec<E> : engine::render::NamedEnumCodec<E> {};
#include <string>
#include <utility>

#include "engine/core/Fields.h"

namespace engine::render {

template <class E>
struct EnumNames;  // static constexpr std::pair<const char*, E> kNames[] = {...};

template <class E>
struct NamedEnumCodec : PlainCopy<E> {
  static bool Load(const Json& j, E& v, LoadContext& c) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (const auto& [n, e] : EnumNames<E>::kNames)
        if (s == n) {
          v = e;
          return true;
        }
      return c.Fail("unknown value \"" + s + "\" (expected " + Expected() + ")");
    }
    if (j.is_number_integer()) {
      int i = j.get<int>();
      for (const auto& [n, e] : EnumNames<E>::kNames)
        if (static_cast<int>(e) == i) {
          v = e;
          return true;
        }
      return c.Fail("no value numbered " + std::to_string(i) + " (expected " + Expected() + ")");
    }
    return c.Fail("expected one of " + Expected());
  }
  static Json Save(const E& v) {
    for (const auto& [n, e] : EnumNames<E>::kNames)
      if (e == v) return n;
    return static_cast<int>(v);
  }
  /// The name of a value, or "" when it has none.
  static std::string Name(E v) {
    for (const auto& [n, e] : EnumNames<E>::kNames)
      if (e == v) return n;
    return {};
  }

 private:
  static std::string Expected() {
    std::string out;
    for (const auto& [n, e] : EnumNames<E>::kNames) out += (out.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return out;
  }
};

}  // namespace engine::render
