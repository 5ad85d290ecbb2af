/*
 * Wraps OpenSSL's hashes, key derivation, AES-256 in CBC mode, random bytes and Base64 behind
 * strings of bytes. In, Out and Size fit those strings to the C interface, and Require turns a
 * reported failure into an exception. FromBase64 answers malformed text with nullopt instead.
 */
#include "platform/crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace tavix::crypto {
namespace {

const unsigned char* In(std::string_view bytes) {
  // An empty view may hold a null pointer, which some OpenSSL calls take for an argument left out.
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
int Size(std::string_view bytes) { return static_cast<int>(bytes.size()); }

void Require(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(what);
}

std::string Aes(bool encrypt, std::string_view key, std::string_view vector, std::string_view blocks) {
  // OpenSSL gets the key and the vector as bare pointers and reads 32 and 16 bytes whatever their
  // real length, so the sizes must be checked here.
  Require(key.size() == AesKeySize && vector.size() == AesBlockSize && blocks.size() % AesBlockSize == 0,
          "AES needs a 32-byte key, a 16-byte vector and whole blocks");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // OpenSSL may want room for one block more than the input. With padding off and whole blocks
  // nothing is held back for a final call, so 32 bytes in give 32 bytes out, and any padding is
  // left to the caller.
  std::string result(blocks.size() + AesBlockSize, '\0');
  int written = 0;
  Require(context && EVP_CipherInit(context.get(), EVP_aes_256_cbc(), In(key), In(vector), encrypt) &&
              EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
              EVP_CipherUpdate(context.get(), Out(result), &written, In(blocks), Size(blocks)),
          "AES failed");
  result.resize(written);
  return result;
}

}  // namespace

std::string Sha256(std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  Require(SHA256(In(bytes), bytes.size(), Out(digest)), "SHA-256 failed");
  return digest;
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  Require(HMAC(EVP_sha256(), In(key), Size(key), In(bytes), bytes.size(), Out(digest), nullptr), "HMAC failed");
  return digest;
}

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
  // The string gets its full length first, because its size tells OpenSSL how many bytes to
  // derive.
  std::string key(length, '\0');
  Require(
      PKCS5_PBKDF2_HMAC_SHA1(password.data(), Size(password), In(salt), Size(salt), iterations, Size(key), Out(key)),
      "PBKDF2 failed");
  return key;
}

std::string AesEncrypt(std::string_view key, std::string_view vector, std::string_view blocks) {
  return Aes(true, key, vector, blocks);
}

std::string AesDecrypt(std::string_view key, std::string_view vector, std::string_view blocks) {
  return Aes(false, key, vector, blocks);
}

std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  Require(RAND_bytes(Out(bytes), Size(bytes)) == 1, "No random bytes to be had");
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  // In makes the bytes unsigned, so that the highest one prints as ff and not as a negative
  // number.
  return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
  // Every three bytes, or part of three, take four characters, and EVP_EncodeBlock adds a closing
  // zero: 4 bytes need (4 + 2) / 3 * 4 + 1 = 9, which the resize cuts to 8.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(bytes), Size(bytes)));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // OpenSSL takes "=" anywhere, skips blanks at the ends, and counts the fill as data.
  const std::size_t digits =
      std::min(text.size(), text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"));
  const std::string_view fill = text.substr(digits);
  // After the digits there may be nothing, "=" or "==", so "Q===" and text with blanks are refused
  // before OpenSSL sees them.
  if (text.size() % 4 != 0 || !std::string_view("==").starts_with(fill)) return std::nullopt;

  std::string bytes(text.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(Out(bytes), In(text), Size(text)) < 0) return std::nullopt;
  // "QQ==" decodes to 3 bytes, of which the fill accounts for 2, leaving the single byte "A".
  bytes.resize(bytes.size() - fill.size());
  return bytes;
}

}  // namespace tavix::crypto
