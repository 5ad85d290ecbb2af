// The voice service's passes: short-lived, signed by the server with a key that never leaves it. A login pass names an
// account; a join pass names an account and a channel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavix::services {

enum class VoiceAccess : char { Login = 'L', Join = 'J' };

struct VoicePass {
  VoiceAccess access = VoiceAccess::Login;
  std::string account;
  std::string channel;  ///< Empty for a login.
  std::int64_t expiresMs = 0;
  std::string scope;  ///< Players of different scopes never meet: the version of the game, for a join.
  std::string seat;   ///< For a join: the rooms service's name for the asker's seat in that room.
  bool operator==(const VoicePass&) const = default;
};

class VoiceTokens {
 public:
  static constexpr std::int64_t LifetimeMs = 90'000;
  static constexpr std::size_t KeyLength = 32;

  /// Throws unless the key has at least KeyLength characters.
  explicit VoiceTokens(std::string key);

  std::string Sign(const VoicePass& pass) const;
  /// The pass, if this key signed it and it is still valid at `nowMs`.
  std::optional<VoicePass> Check(std::string_view token, std::int64_t nowMs) const;

 private:
  std::string Mac(std::string_view signedPart) const;

  std::string key_;
};

/// The setting voice.token_key or, while it is empty, a random key of letters and digits. Passes live for seconds, so a
/// key that lasts as long as the process serves.
std::string VoiceTokenKey();

}  // namespace tavix::services
