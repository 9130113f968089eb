#pragma once
// Names for the rows of a parameterised test. CTest lists a row as
// "Suite/Test/<name>"; without a name generator the name is the row's index,
// which says nothing and shifts when a row is added. These build a short name
// from the row itself: from its `name` field, or from the values that tell it
// apart. The names are valid GoogleTest names ([A-Za-z0-9_]) and the same in
// every build; GoogleTest itself refuses two rows of one suite with one name.
//   INSTANTIATE_TEST_SUITE_P(Table, BadFiles, Values(...), engine::test::ByName());
//   INSTANTIATE_TEST_SUITE_P(Table, BadFiles, Values(...), engine::test::ByField(&BadFile::what));
//   INSTANTIATE_TEST_SUITE_P(Table, Gains, Values(...),
//                            engine::test::NamedBy([](const GainCase& c) { return ParamName(c.mode, c.distance); }));
#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/EnumNames.h"

namespace engine::test {

/// Text as a test name: its words capitalised and joined ("not an object" is
/// "NotAnObject"), a point inside a number spelled 'p' ("2.5" is "2p5"), a
/// minus before a number "Minus", and two numbers kept apart by '_'
/// ("[1, 2]" is "1_2"). An underscore stays, so a ParamName passes unchanged.
/// Text with no letter or digit is "Empty".
std::string NameFromText(std::string_view text);

/// A number as a test name part: "3", "2p5", "Minus7p3" (shortest exact form).
std::string NameFromNumber(double value);

/// One part of a ParamName: text, a number, a bool ("True"/"False") or an enum
/// with EnumNames.
inline std::string NamePart(std::string_view text) { return NameFromText(text); }
inline std::string NamePart(const char* text) { return NameFromText(text ? text : "null"); }
inline std::string NamePart(const std::string& text) { return NameFromText(text); }
inline std::string NamePart(bool value) { return value ? "True" : "False"; }
template <class N>
concept NameableNumber = std::is_arithmetic_v<N> && !std::same_as<N, bool>;
template <NameableNumber N>
std::string NamePart(N value) {
  return NameFromNumber(static_cast<double>(value));
}
template <engine::NamedEnum E>
std::string NamePart(E value) {
  const char* name = engine::EnumName(value);
  return name ? NameFromText(name) : "Unnamed" + NameFromNumber(static_cast<double>(value));
}

/// The parts' names joined by '_': ParamName("Log", 10.0f, 1) is "Log_10_1".
template <class... Parts>
std::string ParamName(const Parts&... parts) {
  std::string name;
  ((name += (name.empty() ? "" : "_") + NamePart(parts)), ...);
  return name;
}

/// Name generator for rows of one value (an enum, a number, a string).
struct ByValue {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return ParamName(info.param);
  }
};

/// Name generator for rows with a `name` field.
struct ByName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return NameFromText(info.param.name);
  }
};

/// Name generator from one field of the row: ByField(&BadFile::what).
template <class Row, class Field>
auto ByField(Field Row::*field) {
  return [field](const ::testing::TestParamInfo<Row>& info) { return ParamName(info.param.*field); };
}

/// Name generator from a function of the row that returns text (usually a ParamName).
template <class F>
auto NamedBy(F name) {
  return [name](const auto& info) { return NameFromText(name(info.param)); };
}

}  // namespace engine::test
