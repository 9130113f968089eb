// The token search (every start, no overlaps, empty search rejected) and the
// table key's equality and hash.
#include <gtest/gtest.h>

#include <unordered_set>

#include "game/core/text/ExternalTextHelpers.h"
#include "game/core/text/KeyPair.h"

namespace game {
namespace {

TEST(TextHelpersTest, AllIndexesOfFindsEveryStartWithoutOverlaps) {
  struct Case {
    std::string str, value;
    std::vector<int> want;
  };
  // After a match the search resumes behind it: "aaaa" gives 0 and 2, not 1, and "aaa" gives only
  // 0, since one character is left. Case counts, so the last row matches only at 10.
  const Case cases[] = {
      {"no tokens here", "STR_", {}},       {"", "STR_", {}},       {"STR_", "STR_", {0}},
      {"a STR_X b STR_Y", "STR_", {2, 10}}, {"aaaa", "aa", {0, 2}}, {"aaa", "aa", {0}},
      {"STR_XSTR_A", "STR_", {0, 5}},       {"ab", "abc", {}},      {"Str_ str_ STR_", "STR_", {10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExternalTextHelpers::AllIndexesOf(c.str, c.value), c.want) << "'" << c.value << "' in '" << c.str << "'";
}

TEST(TextHelpersTest, AllIndexesOfRejectsAnEmptyOrMissingSearchString) {
  // The cast gives both list elements the type const char*; a bare nullptr would leave the loop's
  // element type undeducible.
  for (const char* value : {"", static_cast<const char*>(nullptr)}) {
    try {
      ExternalTextHelpers::AllIndexesOf("abc", value);
      // Reached only when nothing was thrown; the conditional keeps a null pointer out of the
      // stream.
      ADD_FAILURE() << "no error for " << (value ? "empty" : "null");
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.ParamName(), "value");
      EXPECT_NE(std::string(e.what()).find("the string to find may not be empty"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ExternalTextHelpers::AllIndexesOf("abc", std::string()), std::invalid_argument);
}

TEST(TextHelpersTest, KeyPairEqualityIsExactAndHashAgrees) {
  EXPECT_EQ(KeyPair("STR_A", 1), KeyPair("STR_A", 1));
  EXPECT_FALSE(KeyPair("STR_A", 1) == KeyPair("STR_a", 1));
  EXPECT_FALSE(KeyPair("STR_A", 1) == KeyPair("STR_A", 2));
  // A trailing space makes a different key; nothing is trimmed.
  EXPECT_FALSE(KeyPair("STR_A", 1) == KeyPair("STR_A ", 1));
  std::hash<KeyPair> h;
  // The second name is joined at run time, so the hash must depend on the characters, not on their
  // address.
  EXPECT_EQ(h(KeyPair("STR_A", 1)), h(KeyPair(std::string("STR_") + "A", 1)));
  std::unordered_set<KeyPair> set{KeyPair("STR_A", 1), KeyPair("STR_A", 1), KeyPair("STR_A", 2)};
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace game
