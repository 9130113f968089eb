// The text utility's round trip under each key size, its fresh IV, and the
// refusals: a bad key length, a wrong key, an altered byte, bad Base64 and
// bad lengths each give an empty string and one error line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/core/debug/Helper.h"

namespace game {
namespace {

// Drives the static Helper through its public calls: texts go through Encrypt and Decrypt and must
// come back unchanged, and damaged input must be refused. FromBase64 and ToBase64 open up the
// sealed text so that its bytes can be measured or altered. A LogCapture tells a refusal from a
// text that really is empty, since both give an empty string.
const std::string k16 = "0123456789abcdef";
const std::string k24 = "0123456789abcdefGHIJKLMN";
const std::string k32 = "0123456789abcdefGHIJKLMNopqrstuv";

TEST(HelperTest, RoundTripsEveryKeySizeAndText) {
  const std::string texts[] = {"", "a", "exactly sixteen!", "Grüße, 東京 — ☃", std::string(1000, 'x')};
  // Key length counts bytes, not characters: the last key is 8 letters of two UTF-8 bytes each, so
  // it passes as a 16-byte key.
  for (const std::string& key : {k16, k24, k32, std::string("äöüäöüäö")})
    for (const std::string& text : texts) {
      engine::LogCapture log;
      const std::string sealed = Helper::Encrypt(text, key);
      ASSERT_FALSE(sealed.empty()) << key.size() << "-byte key";
      EXPECT_EQ(Helper::Decrypt(sealed, key), text) << key.size() << "-byte key, text of " << text.size();
      // For the empty text this is what proves success, because a refusal would return "" as well.
      EXPECT_TRUE(log.lines().empty());
    }
}

TEST(HelperTest, LayoutIsIvCipherTextAndTag) {
  std::string bytes;
  for (size_t n : {0u, 15u, 16u, 17u}) {
    ASSERT_TRUE(Helper::FromBase64(Helper::Encrypt(std::string(n, 'q'), k16), bytes));
    // Padding always adds 1 to 16 bytes, so a text of whole blocks gains a block: 15 bytes give 16
    // + 16 + 32 = 64, while 16 give 16 + 32 + 32 = 80.
    EXPECT_EQ(bytes.size(), 16 + (n / 16 + 1) * 16 + 32) << n;
  }
}

TEST(HelperTest, TwoEncryptionsOfOneTextDiffer) {
  const std::string a = Helper::Encrypt("same text", k32), b = Helper::Encrypt("same text", k32);
  EXPECT_NE(a, b);
  std::string ba, bb;
  ASSERT_TRUE(Helper::FromBase64(a, ba) && Helper::FromBase64(b, bb));
  EXPECT_NE(ba.substr(0, 16), bb.substr(0, 16)) << "the IV must be fresh";
}

// Alters one bit of the decoded bytes and encodes them again, so the Base64 stays valid and the
// change reaches the tag check. The index must lie within the decoded bytes.
std::string Flip(const std::string& sealed, size_t at) {
  std::string bytes;
  Helper::FromBase64(sealed, bytes);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  return Helper::ToBase64(bytes);
}

TEST(HelperTest, RefusesWhatItCannotTrust) {
  const std::string sealed = Helper::Encrypt("the secret", k16);
  ASSERT_FALSE(sealed.empty());
  std::string raw;
  Helper::FromBase64(sealed, raw);
  struct Case {
    const char* what;
    std::string text, key;
    const char* line;
  };
  // The ten-byte secret decodes to 64 bytes: IV 0-15, cipher text 16-31, tag 32-63. Hence index 20
  // hits the cipher text, and dropping bytes 20-31 leaves 4 bytes of it. k32 begins with k16, so a
  // key cut to its first 16 bytes would wrongly pass.
  const Case cases[] = {
      {"wrong key", sealed, "fedcba9876543210", "tag does not match"},
      {"key of another size", sealed, k32, "tag does not match"},
      {"flipped IV byte", Flip(sealed, 0), k16, "tag does not match"},
      {"flipped cipher byte", Flip(sealed, 20), k16, "tag does not match"},
      {"flipped tag byte", Flip(sealed, raw.size() - 1), k16, "tag does not match"},
      {"bad Base64 character", "!" + sealed.substr(1), k16, "not Base64"},
      {"Base64 with whitespace", sealed.substr(0, 8) + "\n" + sealed.substr(8), k16, "not Base64"},
      {"Base64 cut short", sealed.substr(0, sealed.size() - 1), k16, "not Base64"},
      {"empty text", "", k16, "wrong length"},
      {"IV and tag only", Helper::ToBase64(std::string(48, 'a')), k16, "wrong length"},
      {"cipher text not whole blocks", Helper::ToBase64(raw.substr(0, 20) + raw.substr(32)), k16, "wrong length"},
      {"15-byte key", sealed, "0123456789abcde", "16, 24 or 32 bytes, not 15"},
      {"empty key", sealed, "", "16, 24 or 32 bytes, not 0"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(Helper::Decrypt(c.text, c.key), "") << c.what;
    // Must stop the test on failure, as the checks below read the first line.
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error) << c.what;
    EXPECT_NE(log.lines()[0].text.find(c.line), std::string::npos) << c.what << ": " << log.lines()[0].text;
  }
}

TEST(HelperTest, EncryptRefusesABadKeyLength) {
  for (const std::string key : {"0123456789abcde", "0123456789abcdef0", ""}) {
    engine::LogCapture log;
    EXPECT_EQ(Helper::Encrypt("text", key), "") << key.size();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "16, 24 or 32 bytes"), 1) << key.size();
  }
}

TEST(HelperTest, Base64IsStrictAndMatchesTheStandardVectors) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                                         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
  for (auto [plain, text] : vectors) {
    EXPECT_EQ(Helper::ToBase64(plain), text);
    std::string back;
    EXPECT_TRUE(Helper::FromBase64(text, back));
    EXPECT_EQ(back, plain);
  }
  std::string out;
  // "Zh==" and "Zm9=" have the right length but set bits that the padding leaves unused; refusing
  // them keeps one encoding per byte string.
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zh==", "Zm9=", "Zg==Zg==", "Zm 9v", "Zm9v\n"})
    EXPECT_FALSE(Helper::FromBase64(bad, out)) << bad;
}

}  // namespace
}  // namespace game
