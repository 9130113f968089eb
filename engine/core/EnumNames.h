#pragma once
// Names of an enumeration's values, as scene files and reports spell them.
// Declare them once, next to the enum:
//   template <>
//   struct engine::EnumNames<game::SwipeState> {
//     static constexpr std::pair<const char*, game::SwipeState> kNames[] = {
//         {"None", game::SwipeState::None}, {"Right", game::SwipeState::Right}};
//   };
// Every enum field then loads from and saves to these names (FieldCodec in
// engine/core/Fields.h); a number or an unknown name is a load error.
#include <cstddef>
#include <utility>

namespace engine {

/// Specialise with `static constexpr std::pair<const char*, E> kNames[]`.
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::kNames;
};

/// The name of v, or nullptr when the table has none for it.
template <NamedEnum E>
constexpr const char* EnumName(E v) {
  for (const auto& [n, e] : EnumNames<E>::kNames)
    if (e == v) return n;
  return nullptr;
}

/// The value named n; false when no value has that name.
template <NamedEnum E>
constexpr bool EnumFromName(const char* n, E& out) {
  for (const auto& [name, e] : EnumNames<E>::kNames) {
    const char* a = name;
    const char* b = n;
    while (*a && *a == *b) ++a, ++b;
    if (*a == *b) {
      out = e;
      return true;
    }
  }
  return false;
}

}  // namespace engine
