#include "tests/support/TestNames.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::test {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string NameFromText(std::string_view text) {
  std::string name;
  bool gap = true;  // a word starts at the next letter or digit
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digitNext = i + 1 < text.size() && IsDigit(text[i + 1]);
    if (IsAlnum(c)) {
      // Two numbers with only a gap between them would read as one ("1, 2" as "12").
      if (gap && IsDigit(c) && !name.empty() && IsDigit(name.back())) name += '_';
      name += gap ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      gap = false;
    } else if (c == '.' && digitNext && !name.empty() && IsDigit(name.back()) && !gap) {
      name += 'p';  // a decimal point, not a sentence's full stop
    } else if (c == '-' && digitNext && gap) {
      if (!name.empty() && IsDigit(name.back())) name += '_';
      name += "Minus";
    } else {
      // An underscore is a separator the caller chose (ParamName's): kept.
      if (c == '_' && !name.empty() && name.back() != '_') name += '_';
      gap = true;
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "Empty" : name;
}

std::string NameFromNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "MinusInfinity";
  char buffer[64];
  // A float row value widened to double would print its binary tail (0.1f as
  // 0.100000001...): print the shortest form that reads back as the float.
  const auto f = static_cast<float>(value);
  const auto end = static_cast<double>(f) == value ? std::to_chars(buffer, buffer + sizeof buffer, f).ptr
                                                   : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return NameFromText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

}  // namespace engine::test
