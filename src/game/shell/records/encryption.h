// Protection against casual reading and editing: a cipher for stored texts, and a scrambler for amounts in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavix {

class Encryption {
 public:
  /// AES-256-CBC with zero padding, as Base64. The pass phrase, salt and vector are the settings under "cipher".
  static std::string Encrypt(std::string_view plainText);
  /// Nothing for text that is not Base64 of whole blocks.
  static std::optional<std::string> Decrypt(std::string_view encryptedText);

  /// Exact for amounts up to some 700 million either way; beyond that it saturates. To change one, see wallet.h.
  static int EncryptInt(int value);
  static int DecryptInt(int scrambled);
};

}  // namespace tavix
