#pragma once
// The key of the text table: a token ("STR_" included) and a column of the
// resource. A plain value; compared exactly and case-sensitively.
#include <functional>
#include <string>

namespace game {

struct KeyPair {
  /// The token text, "STR_" included.
  std::string nameID;
  /// The column number of the resource (see Languages).
  int language = 0;

  KeyPair() = default;
  KeyPair(std::string name, int lang) : nameID(std::move(name)), language(lang) {}

  bool operator==(const KeyPair& o) const { return language == o.language && nameID == o.nameID; }
};

}  // namespace game

template <>
struct std::hash<game::KeyPair> {
  /// The token followed by the column's decimal digits, hashed as one text, so
  /// equal keys always hash alike.
  std::size_t operator()(const game::KeyPair& k) const noexcept {
    return std::hash<std::string>()(k.nameID + std::to_string(k.language));
  }
};
