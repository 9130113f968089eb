/*
 * Lists match positions by repeated find; both overloads end in the same loop.
 */
#include "game/core/text/ExternalTextHelpers.h"

namespace game {

std::vector<int> ExternalTextHelpers::AllIndexesOf(std::string_view str, std::string_view value) {
  if (value.empty()) throw ArgumentException("the string to find may not be empty", "value");
  std::vector<int> found;
  // Stepping by the value's length skips overlaps: "aa" in "aaaa" gives 0 and 2.
  for (std::size_t at = str.find(value); at != std::string_view::npos; at = str.find(value, at + value.size()))
    found.push_back(static_cast<int>(at));
  return found;
}

std::vector<int> ExternalTextHelpers::AllIndexesOf(std::string_view str, const char* value) {
  // Tested before the string_view is built, since building one from a null pointer is undefined.
  if (value == nullptr) throw ArgumentException("the string to find may not be empty", "value");
  return AllIndexesOf(str, std::string_view(value));
}

}  // namespace game
