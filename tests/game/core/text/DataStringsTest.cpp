// The table component: the first one registers and loads, a second stays
// inert, a missing resource or key is named without a crash.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/text/DataStrings.h"
#include "tests/game/core/text/TextFixture.h"

namespace game {
namespace {

using engine::LogLevel;

// The fixture writes a text resource, MakeTable creates a DataStrings from it, and the tests read
// the outcome through lookups, Count and the captured log. A resource must be written before its
// table is made, since the checks straight after MakeTable run no frame in between. The static
// instance is the state the tables share, so the tests also follow which table holds it.
class TextTableComponentTest : public test::TextFixture {};

TEST_F(TextTableComponentTest, FirstTableRegistersLoadsAndUsesUsEnglish) {
  WriteResource("STR_HELLO,Hello,Hallo\nSTR_BYE,Goodbye\n");
  DataStrings* t = MakeTable();
  EXPECT_EQ(DataStrings::instance.get().get(), t);
  EXPECT_EQ(t->CurrentLanguage(), 1);
  // Entries count per key and language: two for STR_HELLO and one for STR_BYE give 3.
  EXPECT_EQ(t->Count(), 3u);
  EXPECT_EQ(t->GetStringValue("STR_HELLO"), "Hello");
  EXPECT_EQ(t->GetStringValue("STR_BYE"), "Goodbye");
  t->SetCurrentLanguage(2);
  EXPECT_EQ(t->GetStringValue("STR_HELLO"), "Hallo");
  EXPECT_EQ(t->gameObject()->scene(), world->keptScene()) << "the table's object survives scene loads";
}

TEST_F(TextTableComponentTest, SecondTableStaysInertAndInPlace) {
  WriteResource("STR_A,first\n");
  DataStrings* first = MakeTable("First");
  // Rewritten before the second table exists, so a second load would show up as Count 1 instead of
  // 0.
  WriteResource("STR_A,second\n");
  DataStrings* second = MakeTable("Second");
  Frames(1);
  EXPECT_EQ(DataStrings::instance.get().get(), first);
  EXPECT_EQ(first->GetStringValue("STR_A"), "first");
  EXPECT_EQ(second->Count(), 0u);
  EXPECT_EQ(engine::GameObject::Find("Second"), second->gameObject());
}

TEST_F(TextTableComponentTest, MissingResourceLeavesAnEmptyTableInUsEnglish) {
  DataStrings* t = MakeTable();
  EXPECT_EQ(t->Count(), 0u);
  EXPECT_EQ(t->CurrentLanguage(), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "\"StringValues\""), 1);
}

TEST_F(TextTableComponentTest, MissingKeyIsNamedAndAnswersTheTokenItself) {
  WriteResource("STR_A,a\n");
  DataStrings* t = MakeTable();
  EXPECT_EQ(t->GetStringValue("STR_NOPE"), "STR_NOPE");
  EXPECT_EQ(log->Count(LogLevel::Error, "no text for \"STR_NOPE\" in language 1"), 1);
}

TEST_F(TextTableComponentTest, MalformedLineIsNamedWithTheResourceAndLine) {
  WriteResource("STR_A,a\nSTR_A,b\n");
  DataStrings* t = MakeTable();
  EXPECT_EQ(log->Count(LogLevel::Error, "resource \"StringValues\" line 2: duplicate key"), 1);
  EXPECT_EQ(t->GetStringValue("STR_A"), "a");
}

TEST_F(TextTableComponentTest, DestroyedTableLeavesNoInstance) {
  WriteResource("STR_A,a\n");
  DataStrings* t = MakeTable();
  // No frame runs before the check, so the instance must clear during the destruction itself.
  world->DestroyImmediate(t->gameObject());
  EXPECT_FALSE(DataStrings::instance.get());
}

}  // namespace
}  // namespace game
