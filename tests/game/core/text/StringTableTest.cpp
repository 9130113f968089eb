// Reading the table's resource: columns, blank lines, carriage returns, and the
// authoring faults that are named with their line and skipped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/core/text/StringTableParser.h"

namespace game {
namespace {

using engine::LogLevel;

class TextTableParseTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  StringTable table;
  std::string At(const std::string& key, int lang = 1) {
    auto it = table.find(KeyPair(key, lang));
    return it == table.end() ? "<missing>" : it->second;
  }
};

TEST_F(TextTableParseTest, EachColumnIsALanguage) {
  EXPECT_EQ(ParseStringTable("T", "STR_A,Alpha\nSTR_B,Beta\n", table), 0);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(At("STR_A"), "Alpha");
  EXPECT_EQ(At("STR_B"), "Beta");
  EXPECT_EQ(At("STR_A", 0), "<missing>");  // column 0 is the key, never a language
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextTableParseTest, EmptyValuesAndBlankLines) {
  EXPECT_EQ(ParseStringTable("T", "\nSTR_E,\n\r\nSTR_F,f", table), 0);
  EXPECT_EQ(At("STR_E"), "");
  EXPECT_EQ(At("STR_F"), "f");  // no line feed after the last line
  EXPECT_EQ(table.size(), 2u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextTableParseTest, CarriageReturnStaysPartOfTheLastValue) {
  ParseStringTable("T", "STR_A,Alpha\r\nSTR_B,Beta\r\n", table);
  EXPECT_EQ(At("STR_A"), "Alpha\r");
  EXPECT_EQ(At("STR_B"), "Beta\r");
}

TEST_F(TextTableParseTest, FaultyLinesAreNamedAndSkipped) {
  struct Case {
    const char* text;
    LogLevel level;
    const char* fragment;
    std::size_t entries;  // left in the table
    const char* a;        // what STR_A holds afterwards
  };
  const Case cases[] = {
      {"STR_A,a\n,orphan\n", LogLevel::Error, "line 2: empty key", 1, "a"},
      {"STR_A,a\nSTR_A,again\n", LogLevel::Error, "line 2: duplicate key \"STR_A\" for language 1", 1, "a"},
      {"STR_A,a\nSTR_K\n", LogLevel::Warning, "line 2: key \"STR_K\" has no text", 1, "a"},
      {"STR_A,one, two\n", LogLevel::Error, "line 1: key \"STR_A\" has 3 columns, expected 2", 2, "one"},
  };
  for (const Case& c : cases) {
    log.Clear();
    table.clear();
    EXPECT_EQ(ParseStringTable("Strs", c.text, table), 1) << c.text;
    EXPECT_EQ(log.Count(c.level, c.fragment), 1) << c.text;
    EXPECT_EQ(log.Count(c.level, "resource \"Strs\""), 1) << c.text;
    EXPECT_EQ(table.size(), c.entries) << c.text;
    EXPECT_EQ(At("STR_A"), c.a) << c.text;
  }
  // The first of two duplicates is the one kept.
  table.clear();
  ParseStringTable("Strs", "STR_A,first\nSTR_A,second\n", table);
  EXPECT_EQ(At("STR_A"), "first");
}

TEST_F(TextTableParseTest, ShippedResourceIsWellFormed) {
  auto res = engine::Resources::LoadText("StringValues");
  ASSERT_TRUE(res) << "assets/resources/StringValues.txt";
  EXPECT_EQ(ParseStringTable("StringValues", res->text, table), 0);
  EXPECT_GT(table.size(), 0u);
  EXPECT_TRUE(log.lines().empty());
  for (const auto& [key, value] : table) {
    EXPECT_EQ(key.nameID.rfind("STR_", 0), 0u) << key.nameID;
    EXPECT_EQ(key.nameID.find(' '), std::string::npos) << key.nameID;  // a token ends at a space
    EXPECT_EQ(value.find('\r'), std::string::npos) << key.nameID;      // saved with LF line ends
    EXPECT_EQ(key.language, 1) << key.nameID;
  }
}

}  // namespace
}  // namespace game
