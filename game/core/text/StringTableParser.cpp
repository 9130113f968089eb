#include "game/core/text/StringTableParser.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/core/text/Languages.h"

namespace game {

namespace {

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, start)) {
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(s.substr(start));
  return parts;
}

std::string Where(const std::string& resource, int line) {
  return "DataStrings: resource \"" + resource + "\" line " + std::to_string(line) + ": ";
}

/// A line that is empty apart from a carriage return (a blank line of a file
/// saved with CR LF line ends) is a blank line, not a key.
bool IsBlank(std::string_view line) { return line.empty() || line == "\r"; }

}  // namespace

int ParseStringTable(const std::string& resourceName, std::string_view text, StringTable& table) {
  constexpr int kLastLanguage = static_cast<int>(Languages::ENGLISH_US);
  int faults = 0;
  int lineNo = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++lineNo;
    if (IsBlank(line)) continue;
    std::vector<std::string_view> cols = Split(line, ',');
    const std::string key(cols[0]);
    if (key.empty()) {
      engine::Log::Error(Where(resourceName, lineNo) + "empty key, line skipped");
      ++faults;
      continue;
    }
    if (cols.size() == 1) {
      // Adds nothing, as the format says; worth a word since the token it was
      // meant for will be missing from the table.
      engine::Log::Warning(Where(resourceName, lineNo) + "key \"" + key + "\" has no text");
      ++faults;
      continue;
    }
    if (static_cast<int>(cols.size()) - 1 > kLastLanguage) {
      // Values cannot hold a comma; a comma in a text shows up as extra
      // columns. They are still loaded (as later languages, which nothing reads).
      engine::Log::Error(Where(resourceName, lineNo) + "key \"" + key + "\" has " + std::to_string(cols.size()) +
                         " columns, expected 2 (a text may not contain a comma)");
      ++faults;
    }
    for (std::size_t n = 1; n < cols.size(); ++n) {
      KeyPair k(key, static_cast<int>(n));
      if (!table.emplace(k, std::string(cols[n])).second) {
        engine::Log::Error(Where(resourceName, lineNo) + "duplicate key \"" + key + "\" for language " +
                           std::to_string(n) + ", the first one is kept");
        ++faults;
      }
    }
  }
  return faults;
}

}  // namespace game
