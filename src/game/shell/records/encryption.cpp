/*
 * Turns text into Base64 of AES blocks and back, and maps amounts to scrambled ones with a
 * multiplication and an addition. Both directions depend on the same settings, so what was stored
 * under other settings does not come back. The cipher key is derived anew on each call, while the
 * multiplier and addend are read once and kept for the run.
 */
#include "game/shell/records/encryption.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/crypto.h"
#include "platform/settings.h"

namespace tavix {
namespace {

constexpr int KeyIterations = 1000;

std::string CipherKey() {
  return crypto::Pbkdf2Sha1(Settings::Text("cipher.pass_phrase"), Settings::Text("cipher.salt"), KeyIterations,
                            crypto::AesKeySize);
}

struct Scrambler {
  std::int64_t multiplier = std::max<std::int64_t>(2, Settings::Number("cipher.multiplier"));
  std::int64_t addend = Settings::Number("cipher.addend");
  // The bounds keep the scrambled result within an int. With multiplier 3 and addend 10, the
  // highest amount is (2147483647 - 10) / 3 = 715827879, which maps to exactly 2147483647. Members
  // initialize in declaration order, so the multiplier and addend must stay above the bounds.
  std::int64_t lowest = (std::numeric_limits<int>::min() - addend) / multiplier;
  std::int64_t highest = (std::numeric_limits<int>::max() - addend) / multiplier;
};

const Scrambler& TheScrambler() {
  static const Scrambler scrambler;
  return scrambler;
}

}  // namespace

std::string Encryption::Encrypt(std::string_view plainText) {
  constexpr std::size_t Block = crypto::AesBlockSize;
  std::string blocks(plainText);
  // Rounds up to whole blocks: 20 bytes become 32, while 16 stay 16 and gain no padding.
  blocks.resize((blocks.size() + Block - 1) / Block * Block, '\0');
  return crypto::ToBase64(crypto::AesEncrypt(CipherKey(), Settings::Text("cipher.vector"), blocks));
}

std::optional<std::string> Encryption::Decrypt(std::string_view encryptedText) {
  const auto blocks = crypto::FromBase64(encryptedText);
  if (!blocks || blocks->size() % crypto::AesBlockSize != 0) return std::nullopt;
  std::string text = crypto::AesDecrypt(CipherKey(), Settings::Text("cipher.vector"), *blocks);
  // Zero bytes at the end count as padding, so a plain text must not end in one of its own.
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

int Encryption::EncryptInt(int value) {
  const Scrambler& map = TheScrambler();
  return static_cast<int>(std::clamp<std::int64_t>(value, map.lowest, map.highest) * map.multiplier + map.addend);
}

int Encryption::DecryptInt(int scrambled) {
  const Scrambler& map = TheScrambler();
  return static_cast<int>((scrambled - map.addend) / map.multiplier);
}

}  // namespace tavix
