// Standard ciphers and digests. Bytes travel in strings. Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavix::crypto {

inline constexpr std::size_t AesBlockSize = 16;
inline constexpr std::size_t AesKeySize = 32;

std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, std::size_t length);

// AES-256-CBC with no padding. Both throw unless the key, the vector and the data have whole sizes.
std::string AesEncrypt(std::string_view key, std::string_view vector, std::string_view blocks);
std::string AesDecrypt(std::string_view key, std::string_view vector, std::string_view blocks);

/// Unpredictable.
std::string RandomBytes(std::size_t count);

/// In lower case.
std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
/// Nothing for anything but the standard alphabet with its "=" fill.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace tavix::crypto
