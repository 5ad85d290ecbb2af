/*
 * Makes and checks the signed passes. Sign joins six fields with dots and adds an HMAC-SHA256 over
 * them as a seventh; Check takes the token apart in the same order and believes no field until the
 * HMAC matches. Nothing is stored, so a pass can be checked wherever the same key is held, and
 * only its expiry ends it here.
 */
#include "services/voice/voice_tokens.h"

#include <fmt/core.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "platform/crypto.h"
#include "platform/settings.h"

namespace tavix::services {
namespace {

constexpr char Separator = '.';
constexpr std::size_t MostTokenBytes = 1024;

// Keeps empty parts, which stand for empty fields: "L.5." gives "L", "5" and "". At the last part
// end is npos, and substr cuts the huge length down to what is left.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(Separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Goes through all the bytes without stopping at the first difference, so the time taken does not
// tell how much of a forged MAC was right.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string MakeKey() {
  constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string key;
  // 248 is the largest multiple of 62 in a byte, so every character is equally likely.
  while (key.size() < VoiceTokens::KeyLength) {
    for (const char byte : crypto::RandomBytes(VoiceTokens::KeyLength)) {
      const auto value = static_cast<unsigned char>(byte);
      // Without the bound of 248, the values 248 to 255 would favour the first eight characters.
      // About one byte in 32 is dropped, so a second batch is often needed, and the size check
      // keeps it from overfilling the key.
      if (value < 248 && key.size() < VoiceTokens::KeyLength) key += Alphabet[value % Alphabet.size()];
    }
  }
  return key;
}

}  // namespace

VoiceTokens::VoiceTokens(std::string key) : key_(std::move(key)) {
  if (key_.size() < KeyLength) throw std::invalid_argument("The voice token key is shorter than 32 characters");
}

// The texts go in as Base64, which has no dot, so a field cannot shift the ones after it. A login
// pass for "bob" that expires at 90000 has the signed part "L.90000.Ym9i...", with channel, scope
// and seat empty.
std::string VoiceTokens::Sign(const VoicePass& pass) const {
  const std::string signedPart =
      fmt::format("{}{}{}{}{}{}{}{}{}{}{}", static_cast<char>(pass.access), Separator, pass.expiresMs, Separator,
                  crypto::ToBase64(pass.account), Separator, crypto::ToBase64(pass.channel), Separator,
                  crypto::ToBase64(pass.scope), Separator, crypto::ToBase64(pass.seat));
  return signedPart + Separator + crypto::ToBase64(Mac(signedPart));
}

std::optional<VoicePass> VoiceTokens::Check(std::string_view token, std::int64_t nowMs) const {
  if (token.size() > MostTokenBytes) return std::nullopt;
  const std::vector<std::string_view> parts = Split(token);
  // Six fields and the MAC. A new field in Sign changes this number and the places read below.
  if (parts.size() != 7) return std::nullopt;
  const std::optional<std::string> mac = crypto::FromBase64(parts[6]);
  // The signed part is everything before the last dot, exactly the text that Sign gave to Mac.
  if (!mac || !SameBytes(*mac, Mac(token.substr(0, token.rfind(Separator))))) return std::nullopt;

  VoicePass pass;
  if (parts[0] == "L") {
    pass.access = VoiceAccess::Login;
  } else if (parts[0] == "J") {
    pass.access = VoiceAccess::Join;
  } else {
    return std::nullopt;
  }
  const std::string_view expiry = parts[1];
  // The number must fill the whole part. One too large for the type leaves expiresMs at 0, which
  // the expiry test below then refuses.
  if (std::from_chars(expiry.data(), expiry.data() + expiry.size(), pass.expiresMs).ptr != expiry.end())
    return std::nullopt;
  std::optional<std::string> account = crypto::FromBase64(parts[2]), channel = crypto::FromBase64(parts[3]),
                             scope = crypto::FromBase64(parts[4]), seat = crypto::FromBase64(parts[5]);
  // The expiry itself is already too late: a pass signed at 0 with the usual lifetime holds at
  // 89999 and not at 90000.
  if (!account || !channel || !scope || !seat || nowMs >= pass.expiresMs) return std::nullopt;
  pass.account = std::move(*account);
  pass.channel = std::move(*channel);
  pass.scope = std::move(*scope);
  pass.seat = std::move(*seat);
  return pass;
}

std::string VoiceTokens::Mac(std::string_view signedPart) const { return crypto::HmacSha256(key_, signedPart); }

// Without the setting, each call makes a different key, so whoever signs and whoever checks must
// share the result of one call.
std::string VoiceTokenKey() {
  std::string key = Settings::Text("voice.token_key");
  if (key.empty()) return MakeKey();
  if (key.size() < VoiceTokens::KeyLength)
    throw std::runtime_error("The setting voice.token_key is too short: 32 characters at least");
  return key;
}

}  // namespace tavix::services
