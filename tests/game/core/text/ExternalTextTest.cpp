// Substitution of the "STR_" tokens of an interface text when its
// ExternalText is created, with the token rules' edge cases.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/text/ExternalText.h"
#include "tests/game/core/text/TextFixture.h"

namespace game {
namespace {

using engine::LogLevel;

class ExternalTextTest : public test::TextFixture {
 protected:
  /// An object with a Text holding content, then its ExternalText created.
  engine::ui::Text* MakeText(const std::string& content, const std::string& name = "Label") {
    auto* go = engine::GameObject::Create(name);
    auto* text = go->AddComponent<engine::ui::Text>();
    text->text = content;
    go->AddComponent<ExternalText>();
    return text;
  }
};

TEST_F(ExternalTextTest, TokenRules) {
  WriteResource(
      "STR_A,a\n"
      "STR_AB,ab\n"
      "STR_A.,dot\n"
      "STR_B,b\n"
      "STR_R,see STR_A\n"
      "STR_XSTR_A,nested\n"
      "STR_HELLO,Hello there\n");
  MakeTable();
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"No tokens here.", "No tokens here."},
      {"STR_HELLO", "Hello there"},
      {"Say STR_HELLO now", "Say Hello there now"},
      // The same token twice: the first replacement takes both.
      {"STR_A and STR_A", "a and a"},
      // A shorter token first rewrites the start of the longer one.
      {"STR_A STR_AB", "a aB"},
      // A full stop belongs to the token.
      {"End STR_A. Next", "End dot Next"},
      // A string holding "STR_" is not expanded again...
      {"STR_R", "see STR_A"},
      // ...but a later token still matches inside it.
      {"STR_R STR_A", "see a a"},
      // A token holding "STR_": both are collected, the first consumes the second.
      {"STR_XSTR_A", "nested"},
  };
  for (const Case& c : cases) {
    log->Clear();
    EXPECT_EQ(MakeText(c.in)->text, c.out) << c.in;
    EXPECT_EQ(log->Count(LogLevel::Error, ""), 0) << c.in;
  }
}

TEST_F(ExternalTextTest, TokenRunsThroughALineBreakToTheNextSpace) {
  WriteResource("STR_A,a\nSTR_B,b\n");
  MakeTable();
  engine::ui::Text* t = MakeText("STR_A\nSTR_B end");
  // "STR_A\nSTR_B" is one token, which no table line can hold; the tail token
  // "STR_B" is still replaced.
  EXPECT_EQ(t->text, "STR_A\nb end");
  EXPECT_EQ(log->Count(LogLevel::Error, "no text for \"STR_A\nSTR_B\""), 1);
}

TEST_F(ExternalTextTest, CarriageReturnLineEndsGiveValuesEndingInCarriageReturn) {
  WriteResource("STR_A,a\r\nSTR_B,b\r\n");
  MakeTable();
  EXPECT_EQ(MakeText("STR_A STR_B")->text, "a\r b\r");
}

TEST_F(ExternalTextTest, AuthoredTextObjectElsewhereIsTheOneRewritten) {
  WriteResource("STR_A,a\n");
  MakeTable();
  auto* other = engine::GameObject::Create("Other")->AddComponent<engine::ui::Text>();
  other->text = "STR_A";
  auto* go = test::MakeInactive("Holder");
  auto* own = go->AddComponent<engine::ui::Text>();
  own->text = "STR_A";
  go->AddComponent<ExternalText>()->textObject = engine::Handle<engine::ui::Text>(other);
  go->SetActive(true);
  EXPECT_EQ(other->text, "a");
  EXPECT_EQ(own->text, "STR_A");
}

TEST_F(ExternalTextTest, SubstitutesOnceAtCreation) {
  WriteResource("STR_A,a\n");
  MakeTable();
  engine::ui::Text* t = MakeText("STR_A");
  t->text = "STR_A again";
  Frames(3);
  EXPECT_EQ(t->text, "STR_A again");
}

TEST_F(ExternalTextTest, WithoutATextNothingHappens) {
  WriteResource("STR_A,a\n");
  MakeTable();
  auto* ext = engine::GameObject::Create("Bare")->AddComponent<ExternalText>();
  EXPECT_FALSE(ext->textObject);
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(ExternalTextTest, BeforeTheTableTheTextKeepsItsTokensAndTheObjectIsNamed) {
  engine::ui::Text* t = MakeText("Press STR_A", "EarlyLabel");
  EXPECT_EQ(t->text, "Press STR_A");
  EXPECT_EQ(log->Count(LogLevel::Error, "ExternalText on \"EarlyLabel\": no DataStrings table"), 1);
}

}  // namespace
}  // namespace game
