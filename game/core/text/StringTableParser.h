#pragma once
// Reads the text table's resource: lines split at line feed alone, values at
// every comma (no quoting), column 0 the key and column n the string for
// language n. Authoring faults are logged with the resource and line number
// and the line (or the offending entry) is skipped, so a bad line never takes
// the rest of the table with it.
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/text/KeyPair.h"

namespace game {

using StringTable = std::unordered_map<KeyPair, std::string>;

/// Adds the entries of text (the content of the resource called resourceName)
/// to table. Safe anywhere; logs through the engine log only. Returns the
/// number of faulty lines found.
int ParseStringTable(const std::string& resourceName, std::string_view text, StringTable& table);

}  // namespace game
