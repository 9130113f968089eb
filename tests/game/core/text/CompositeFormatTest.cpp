// Composite formatting as the score board, the clocks and the frame-time text
// use it: digit patterns, the general form of floats, halves rounded away from
// zero, several arguments, and malformed items reported and left visible.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/text/CompositeFormat.h"

namespace game {
namespace {

// Compares CompositeFormat::Format with exact strings, using table rows of pattern, argument and
// wanted text. Well-formed patterns with one argument go through ExpectAll, which also requires
// that no error is logged; calls with several arguments are made while their table is built;
// malformed patterns are paired with the error they must log. The C++ type of the value matters,
// since a float shows up to seven significant digits and a double up to fifteen.
struct Case {
  const char* pattern;
  FormatArg value;
  const char* want;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(CompositeFormat::Format(c.pattern, c.value), c.want) << "pattern " << c.pattern;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << "pattern " << c.pattern;
  }
}

TEST(CompositeFormatTest, DigitPatternsRoundHalvesAwayFromZero) {
  ExpectAll({
      {"{0:0.0}", 12.345f, "12.3"},
      {"{0:0.0}", 2.0f, "2.0"},
      {"{0:0.0}", 0.05f, "0.1"},  // 0.0500000007: its seven digits are a half
      {"{0:0.0}", 0.15f, "0.2"},  // 0.1499999985 in binary, 0.15 in seven digits
      {"{0:0.0}", 0.25f, "0.3"},  // an exact half
      {"{0:0.0}", -0.25f, "-0.3"},
      {"{0:0.0}", 0.04f, "0.0"},
      {"{0:0.0}", -0.04f, "0.0"},  // rounds to zero: no sign
      {"{0:0.0}", 13.888889f, "13.9"},
      {"{0:0.0}", 99.96f, "100.0"},  // the carry adds a digit
      {"{0:0.00}", 0.125f, "0.13"},  // exact half, printf would give 0.12
      {"{0:0.00}", -0.125f, "-0.13"},
      {"{0:0.0}", 5, "5.0"},
      {"{0:0.}", 72.49f, "72"},
      {"{0:0.}", 72.5f, "73"},
      {"{0:0.}", 0.4f, "0"},
      {"{0:0.}", 1000000.0f, "1000000"},
      {"{0:00}", 5.0f, "05"},
      {"{0:00}", 59.5f, "60"},
      {"{0:00}", 58.49f, "58"},
      {"{0:00}", -0.2f, "00"},  // a clock just past zero
      {"{0:00}", -0.5f, "-01"},
      {"{0:00}", 123, "123"},
      {"{0:00}", -7, "-07"},
      {"{0:0}", 9, "9"},
      {"{0:0}", 2.5, "3"},
      {"{0:0}", -2.5, "-3"},
      {"{0:0}", 0.0f, "0"},
      {"{0:#.##}", 1.5f, "1.5"},
      {"{0:#.##}", 0.0f, ""},  // '#' shows no insignificant digit
      {"{0:#0.0#}", 3.14159f, "3.14"},
      {"{0:#0.0#}", 3.1f, "3.1"},
      {"{0:#.0}", 0.5f, ".5"},
      {"{0:0.0s}", 1.25f, "1.3s"},  // literal text after the digits
      {"{0:x0}", -5, "-x5"},
  });
}

TEST(CompositeFormatTest, GeneralFormShowsSevenSignificantDigitsOfAFloat) {
  const float inf = std::numeric_limits<float>::infinity();
  ExpectAll({
      {"{0}", 15.2f, "15.2"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 0.1f + 0.2f, "0.3"},
      {"{0}", 1.0f / 3.0f, "0.3333333"},
      {"{0}", 2.0f / 3.0f, "0.6666667"},
      {"{0}", 1234567.0f, "1234567"},
      {"{0}", 12345678.0f, "1.234568E+07"},
      {"{0}", 10000005.0f, "1.000001E+07"},  // an exact half at the seventh digit
      {"{0}", 1e7f, "1E+07"},
      {"{0}", 0.0001f, "0.0001"},
      {"{0}", 0.00001f, "1E-05"},
      {"{0}", -0.00001234f, "-1.234E-05"},
      {"{0}", -8.6f, "-8.6"},
      {"{0}", -0.0f, "0"},
      {"{0}", 0.0f, "0"},
      {"{0}", std::nanf(""), "NaN"},
      {"{0}", inf, "Infinity"},
      {"{0}", -inf, "-Infinity"},
      {"{0:0.0}", -inf, "-Infinity"},
      {"{0}", 0.1, "0.1"},
      {"{0}", 1.0 / 3.0, "0.333333333333333"},
      {"{0}", 42, "42"},
      {"{0}", -1, "-1"},
      {"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {"{0}", "text", "text"},
      {"{0:00}", "text", "text"},  // texts take no pattern
      {"{0}", true, "True"},
  });
}

// Arguments are picked by number, so they may appear out of order or twice, under a different
// pattern each time. In the braces row the doubled braces become single ones and the plain {0}
// takes 5.
TEST(CompositeFormatTest, SeveralArgumentsAndLiteralBraces) {
  struct Multi {
    // Labels the failure message; just the first row repeats the real pattern here.
    const char* pattern;
    std::string got, want;
  };
  const Multi cases[] = {
      {"{0:0.0} ms ({1:0.} fps)", CompositeFormat::Format("{0:0.0} ms ({1:0.} fps)", 13.888889f, 72.0f),
       "13.9 ms (72 fps)"},
      {"clock 9:59", CompositeFormat::Format("{0:0}:{1:00}", 9, 59.0f), "9:59"},
      {"clock past zero", CompositeFormat::Format("{0:0}:{1:00}", 0, -0.2f), "0:00"},
      {"clock half", CompositeFormat::Format("{0:0}:{1:00}", 8, 58.5f), "8:59"},
      {"order", CompositeFormat::Format("{1}/{0}", 97, 12), "12/97"},
      {"reused", CompositeFormat::Format("{0}-{0:00}", 3), "3-03"},
      {"board", CompositeFormat::Format("{0}/97", 97), "97/97"},
      {"coins", CompositeFormat::Format("Coins: < {0} >", 4), "Coins: < 4 >"},
      {"braces", CompositeFormat::Format("{{0}} {0} }}", 5), "{0} 5 }"},
      {"no items", CompositeFormat::Format("plain"), "plain"},
  };
  for (const Multi& c : cases) EXPECT_EQ(c.got, c.want) << c.pattern;
}

// A bad item stays in the output and formatting goes on after it: "{1} {0}" with the single
// argument 7 gives "{1} 7". Positions in the messages count from 0, so the brace in "a {0" is at
// 2.
TEST(CompositeFormatTest, MalformedItemsAreReportedAndLeftAsWritten) {
  struct Bad {
    const char* pattern;
    const char* want;
    const char* error;  // fragment of the error line
  };
  const Bad cases[] = {
      {"a {0", "a {0", "'{' without '}' at position 2"},
      {"{x}", "{x}", "needs an argument number"},
      {"{}", "{}", "needs an argument number"},
      {"{0,5}", "{0,5}", "needs an argument number"},
      {"{1} {0}", "{1} 7", "has no argument (1 given)"},
      {"{0:F1}", "{0:F1}", "\"F1\" is not a digit pattern"},
      {"{0:0,0}", "{0:0,0}", "\"0,0\" is not a digit pattern"},
      {"{0:0.0.0}", "{0:0.0.0}", "\"0.0.0\" is not a digit pattern"},
      {"{0:0;-0}", "{0:0;-0}", "is not a digit pattern"},
      {"a}b {0}", "a}b 7", "'}' without '{' (write '}}' for a brace) at position 1"},
  };
  for (const Bad& c : cases) {
    // Echo is off while the expected errors are logged and is turned on again before the next
    // case.
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    EXPECT_EQ(CompositeFormat::Format(c.pattern, 7), c.want) << c.pattern;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << c.pattern;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("\"") + c.pattern + "\""), 1) << "names the pattern";
    engine::Log::SetEcho(true);
  }
}

}  // namespace
}  // namespace game
