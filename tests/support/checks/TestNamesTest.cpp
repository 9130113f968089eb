/*
 * Checks the test-name builders twice over: by calling NameFromText and ParamName on fixed inputs,
 * and by reading back the names GoogleTest gave running rows through ByName and ByValue. The text
 * table also names its own rows with NamedBy, so its inputs must give distinct names as well as
 * the expected ones.
 */
#include <gtest/gtest.h>

#include "engine/bt/TaskStatus.h"
#include "tests/support/TestNames.h"

namespace engine::test {
namespace {

struct TextCase {
  const char* text;
  const char* name;
};

class TextNames : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextNames, AreValidAndKeepTheRowsApart) { EXPECT_EQ(NameFromText(GetParam().text), GetParam().name); }

// In "3 -4" the minus follows a gap and precedes a digit, so it becomes "_Minus"; in "a-b" it only
// separates words.
INSTANTIATE_TEST_SUITE_P(
    Table, TextNames,
    ::testing::Values(TextCase{"not an object", "NotAnObject"}, TextCase{"DeeperCameraFirst", "DeeperCameraFirst"},
                      TextCase{"exactly 8 m", "Exactly8M"}, TextCase{"[[1, 2, 3]]", "1_2_3"},
                      TextCase{"[1, 23]", "1_23"}, TextCase{"2.5", "2p5"}, TextCase{"ends.", "Ends"},
                      TextCase{"tone.wav", "ToneWav"}, TextCase{"-7.3", "Minus7p3"}, TextCase{"3 -4", "3_Minus4"},
                      TextCase{"a-b", "AB"}, TextCase{"\"Ball\"", "Ball"},
                      TextCase{"audio/no-such-clip.wav", "AudioNoSuchClipWav"}, TextCase{"", "Empty"},
                      TextCase{"first_row_", "First_Row"}, TextCase{"Log_10_1_500", "Log_10_1_500"}),
    NamedBy([](const TextCase& c) { return std::string(c.text); }));

// Kept out of the table, where its name would clash with that of the "" row.
TEST(TextNames, WithoutALetterOrDigitAreEmpty) { EXPECT_EQ(NameFromText("{} - ."), "Empty"); }

TEST(ParamNames, JoinTextNumbersBoolsAndNamedEnums) {
  EXPECT_EQ(ParamName("Log", 10.0f, 1, 500), "Log_10_1_500");
  EXPECT_EQ(ParamName(0.1f, 2.99f, -7.3f), "0p1_2p99_Minus7p3");  // the float's shortest form, not its double's
  // 0.1 changes when narrowed to float, so this takes the double branch of NameFromNumber.
  EXPECT_EQ(ParamName(0.1), "0p1");
  EXPECT_EQ(ParamName(true, false), "True_False");
  EXPECT_EQ(ParamName(engine::bt::TaskStatus::Success, std::string("two words")), "Success_TwoWords");
  // EnumName gives null for 77, so the number stands in for the name.
  EXPECT_EQ(ParamName(static_cast<engine::bt::TaskStatus>(77)), "Unnamed77");
}

// The generator's names are what CTest lists: the same for the same rows.
struct Row {
  const char* name;
};
class NamedRows : public ::testing::TestWithParam<Row> {};
TEST_P(NamedRows, CarryTheirOwnName) {
  // The std::string operand makes this compare characters, not pointers.
  EXPECT_EQ(::testing::UnitTest::GetInstance()->current_test_info()->name(),
            std::string("CarryTheirOwnName/") + NameFromText(GetParam().name));
}
INSTANTIATE_TEST_SUITE_P(Table, NamedRows, ::testing::Values(Row{"first row"}, Row{"second row"}), ByName());

class ValueRows : public ::testing::TestWithParam<engine::bt::TaskStatus> {};
TEST_P(ValueRows, AreNamedByTheirValue) {
  // Rows need a value EnumName knows, since a null can't be appended to a std::string.
  EXPECT_EQ(::testing::UnitTest::GetInstance()->current_test_info()->name(),
            std::string("AreNamedByTheirValue/") + engine::EnumName(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Table, ValueRows,
                         ::testing::Values(engine::bt::TaskStatus::Success, engine::bt::TaskStatus::Failure),
                         ByValue());

}  // namespace
}  // namespace engine::test
