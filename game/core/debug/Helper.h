#pragma once
// A text utility: encrypts UTF-8 text under a caller's key and turns the
// result back. AES in CBC mode with PKCS#7 padding over the key's bytes (16,
// 24 or 32), a fresh random 16-byte IV for every call, and an HMAC-SHA-256 tag
// over IV and cipher text with a MAC key derived from the caller's key
// (encrypt-then-MAC). The text form is Base64 of IV | cipher text | tag.
// No key is built in: the caller supplies it every time. Nothing in the game
// calls it; it is kept for tools.
#include <string>
#include <string_view>

namespace game {

class Helper {
 public:
  /// Base64 of IV | cipher text | tag; an empty string with an error line when
  /// the key is not 16, 24 or 32 bytes or the cipher fails. Safe anywhere.
  static std::string Encrypt(std::string_view toEncrypt, std::string_view key);
  /// The text back; an empty string with an error line when the Base64, the
  /// lengths, the tag (checked in constant time, before anything is
  /// decrypted), the key length or the padding is wrong. Safe anywhere.
  static std::string Decrypt(std::string_view toDecrypt, std::string_view key);

  /// Strict Base64 (the standard alphabet, '=' padding, no whitespace).
  static std::string ToBase64(std::string_view bytes);
  /// False for anything that is not strict Base64.
  static bool FromBase64(std::string_view text, std::string& bytes);
};

}  // namespace game
