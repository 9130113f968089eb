#pragma once
// Composite formatting of numbers into interface texts: "{0}/97", "{0:0}:{1:00}",
// "{0:0.0} ms ({1:0.} fps)". Each "{index}" or "{index:pattern}" item is replaced
// by that argument; "{{" and "}}" are literal braces.
//
// Patterns are digit patterns with optional literal text before and after:
// '0' is a digit always shown, '#' a digit shown only when significant, '.' the
// decimal point ("0." rounds to a whole number and shows no point). Without a
// pattern a float shows seven significant digits and a double fifteen (the
// general form: "15.2", "0.3333333", "1E+07"); integers and texts show as they are.
//
// Rounding is decimal and takes halves away from zero: a float is first taken to
// its seven significant digits, then to the pattern's decimals (0.15f with
// "0.0" is "0.2", 2.5 with "0" is "3", -2.5 is "-3"). A value that rounds to zero
// shows no minus sign (-0.2 with "00" is "00").
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

/// One argument of a composite format: an integer, a float, a double, a bool or a text.
class FormatArg {
 public:
  enum class Kind { Integer, Float, Double, Bool, Text };

  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T v) : kind_(Kind::Integer), integer_(static_cast<int64_t>(v)) {}  // NOLINT: implicit by design
  FormatArg(bool v) : kind_(Kind::Bool), integer_(v ? 1 : 0) {}                // NOLINT
  FormatArg(float v) : kind_(Kind::Float), real_(v) {}                         // NOLINT
  FormatArg(double v) : kind_(Kind::Double), real_(v) {}                       // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}               // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}           // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}             // NOLINT

  Kind kind() const { return kind_; }
  int64_t integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string_view text_;
};

class CompositeFormat {
 public:
  /// The pattern with every item replaced by its argument. Safe anywhere (no
  /// state; the arguments' texts are only read during the call). A malformed
  /// item (no closing brace, an index that is not a number or has no argument,
  /// a pattern other than digits, '#' and one '.') or a lone '}' is an error
  /// line naming the pattern and the place; it is copied into the text as
  /// written, so the fault shows where the number should be.
  static std::string Format(std::string_view pattern, std::span<const FormatArg> args);

  /// Format(pattern, {args...}) without building the list by hand.
  template <class... A>
  static std::string Format(std::string_view pattern, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return Format(pattern, std::span<const FormatArg>(list.data(), list.size()));
  }

  /// One value in a digit pattern ("0.0", "00", "0."); an empty pattern gives
  /// the general form. False (and out untouched) for a pattern this formatter
  /// does not read.
  static bool FormatValue(const FormatArg& value, std::string_view numberPattern, std::string& out);
};

}  // namespace game
