#pragma once
// Finding every start of a search string in a text, for the token scan of
// ExternalText.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Raised for a bad argument; names the argument as well as the fault.
class ArgumentException : public std::invalid_argument {
 public:
  ArgumentException(const std::string& message, std::string paramName)
      : std::invalid_argument(message + " (parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
  /// The name of the offending argument.
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class ExternalTextHelpers {
 public:
  /// Start positions of every occurrence of value in str, left to right and
  /// without overlaps (the search goes on after the end of each match). Safe
  /// anywhere. Throws ArgumentException ("value") when value is empty, since an
  /// empty search string would match at every position forever.
  static std::vector<int> AllIndexesOf(std::string_view str, std::string_view value);
  /// As above; a null value is rejected like an empty one.
  static std::vector<int> AllIndexesOf(std::string_view str, const char* value);
};

}  // namespace game
