/*
 * Encrypts text into one Base64 string and reads it back. Encrypt picks the cipher by key length,
 * runs it, tags IV and cipher text together and encodes the result; Decrypt undoes these steps in
 * reverse and runs the cipher only after the tag matches. Errors end in Fail, which logs and
 * returns an empty string. An encrypted empty text also decrypts to an empty string, so only the
 * log tells the two apart.
 */
#include "game/core/debug/Helper.h"

#include <array>
#include <cstdint>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/core/Log.h"

namespace game {
namespace {

constexpr size_t kIvSize = 16;
constexpr size_t kTagSize = 32;
constexpr size_t kBlockSize = 16;
// The MAC key is an HMAC of this label under the caller's key, so the cipher
// key and the MAC key are never the same bytes.
constexpr std::string_view kMacLabel = "stackfall.Helper.mac";
// A character's position is its six-bit value; Sextet must stay the exact inverse.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

using Bytes = std::string;
using Tag = std::array<unsigned char, kTagSize>;

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string Fail(std::string_view what) {
  engine::Log::Error("Helper: " + std::string(what));
  return {};
}

const EVP_CIPHER* CipherFor(size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

bool Hmac(std::string_view key, std::string_view data, Tag& out) {
  unsigned int len = 0;
  return HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), U(data), data.size(), out.data(), &len) &&
         len == kTagSize;
}

bool MacKey(std::string_view key, Tag& out) { return Hmac(key, kMacLabel, out); }

bool Tagged(std::string_view key, std::string_view ivAndCipher, Tag& tag) {
  Tag macKey{};
  // The result is kept in ok rather than returned at once, so that the derived key is wiped on
  // failure as well.
  const bool ok = MacKey(key, macKey) &&
                  Hmac(std::string_view(reinterpret_cast<const char*>(macKey.data()), macKey.size()), ivAndCipher, tag);
  OPENSSL_cleanse(macKey.data(), macKey.size());
  return ok;
}

// One pass of the cipher; false when OpenSSL refuses (a bad padding included).
bool RunCipher(bool encrypt, const EVP_CIPHER* cipher, std::string_view key, std::string_view iv, std::string_view in,
               Bytes& out) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, U(key), U(iv), encrypt ? 1 : 0) != 1) return false;
  // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of text become 32.
  out.assign(in.size() + kBlockSize, '\0');
  int n = 0, tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &n, U(in), static_cast<int>(in.size())) != 1) return false;
  if (EVP_CipherFinal_ex(ctx.get(), dst + n, &tail) != 1) return false;
  // Cuts the buffer to what was written. Encrypting 5 bytes, the update writes nothing and the
  // final call 16; decrypting that block, the final call writes the 5.
  out.resize(static_cast<size_t>(n + tail));
  return true;
}

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Helper::ToBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // A group of n bytes gives n + 1 characters, the rest is '='. The single byte 0x4D makes v =
    // 0x4D0000, sextets 19 and 16, hence "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63u] : '=';
  }
  return out;
}

// Empty text is valid and gives no bytes. On false, bytes may still hold the groups decoded so
// far, so use it only on true.
bool Helper::FromBase64(std::string_view text, std::string& bytes) {
  bytes.clear();
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only at the end of the last group; any other '=' reaches Sextet, which
    // returns -1, and the text is refused.
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int s = k < 4u - static_cast<size_t>(pad) ? Sextet(text[i + k]) : 0;
      if (s < 0) return false;
      v = (v << 6) | static_cast<uint32_t>(s);
    }
    // Bits below the last byte must be zero, so that one text has one reading.
    if ((pad == 1 && (v & 0xFFu)) || (pad == 2 && (v & 0xFFFFu))) return false;
    for (int k = 0; k < 3 - pad; ++k) bytes += static_cast<char>((v >> (16 - 8 * k)) & 0xFFu);
  }
  return true;
}

std::string Helper::Encrypt(std::string_view toEncrypt, std::string_view key) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (!cipher) return Fail("the key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
  // A new IV per call makes the same text under the same key come out different each time.
  Bytes iv(kIvSize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), static_cast<int>(iv.size())) != 1)
    return Fail("no random bytes for the IV");
  Bytes cipherText;
  if (!RunCipher(true, cipher, key, iv, toEncrypt, cipherText)) return Fail("the cipher failed");
  Bytes message = iv + cipherText;
  Tag tag{};
  if (!Tagged(key, message, tag)) return Fail("the MAC failed");
  message.append(reinterpret_cast<const char*>(tag.data()), tag.size());
  return ToBase64(message);
}

std::string Helper::Decrypt(std::string_view toDecrypt, std::string_view key) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (!cipher) return Fail("the key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
  Bytes message;
  if (!FromBase64(toDecrypt, message)) return Fail("the text is not Base64");
  // The minimum is 16 + 16 + 32 = 64 bytes, which an empty text reaches because its padding fills
  // a whole block. The size test comes first, so the unsigned subtraction after it cannot wrap.
  if (message.size() < kIvSize + kBlockSize + kTagSize || (message.size() - kIvSize - kTagSize) % kBlockSize != 0)
    return Fail("the text has the wrong length for IV, cipher text and tag");
  // The views below point into message, which must stay unchanged while they are used.
  const std::string_view all(message);
  const std::string_view body = all.substr(0, all.size() - kTagSize);
  const std::string_view tag = all.substr(all.size() - kTagSize);
  Tag want{};
  if (!Tagged(key, body, want)) return Fail("the MAC failed");
  if (CRYPTO_memcmp(want.data(), tag.data(), kTagSize) != 0)
    return Fail("the tag does not match (wrong key or altered text)");
  Bytes plain;
  if (!RunCipher(false, cipher, key, body.substr(0, kIvSize), body.substr(kIvSize), plain))
    return Fail("the padding is wrong");
  return plain;
}

}  // namespace game
