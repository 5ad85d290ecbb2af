// What a voice client and the voice service say to each other. Every message but sound goes reliably and in order;
// sound goes unreliably. A client's numbers for its login and its join come back on every answer, so it can tell an
// answer to an earlier request from one to the present.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/voice/voice_tokens.h"

namespace tavix::services {

inline constexpr std::size_t MaxVoiceAccountBytes = 128;
inline constexpr std::size_t MaxVoiceNameBytes = 128;
inline constexpr std::size_t MaxVoiceTokenBytes = 1024;
inline constexpr std::size_t MaxVoiceChannelMembers = 64;
/// A channel's name: the SHA-256 of the room's name, in upper-case hex.
inline constexpr std::size_t VoiceChannelLength = 64;

bool IsVoiceChannelName(std::string_view name);
/// A guest's voice account, made from a key that only the guest holds, so that nobody else can prove it. It never
/// equals an account of the backend, whose names have no "-".
std::string GuestVoiceAccount(std::string_view key);
/// The channel of the room of that name.
std::string VoiceChannelOfRoom(std::string_view roomName);

// From the client.

struct WantToken {
  std::uint32_t ticket = 0;
  VoiceAccess access = VoiceAccess::Login;
  std::string account;
  std::string channel;  ///< For a join.
  /// For a login, what shows that the account is the asker's: its session with the backend, or for a guest the key
  /// that its account is made from (GuestVoiceAccount).
  std::string proof;
  bool operator==(const WantToken&) const = default;
};

struct LogIn {
  std::uint32_t login = 0;
  std::string token;
  std::string displayName;
  bool operator==(const LogIn&) const = default;
};

struct LogOut {
  bool operator==(const LogOut&) const = default;
};

struct JoinChannel {
  std::uint32_t join = 0;
  std::string token;
  bool operator==(const JoinChannel&) const = default;
};

struct LeaveChannel {
  bool operator==(const LeaveChannel&) const = default;
};

/// 20 ms of the sender's speech. An empty packet says that the speech has ended.
struct Speak {
  std::uint16_t sequence = 0;
  std::string packet;
  bool operator==(const Speak&) const = default;
};

// From the service.

struct TokenGiven {
  std::uint32_t ticket = 0;
  std::string token;  ///< Empty when refused.
  bool operator==(const TokenGiven&) const = default;
};

struct LoggedIn {
  std::uint32_t login = 0;
  bool accepted = false;
  bool operator==(const LoggedIn&) const = default;
};

struct VoiceMember {
  std::uint32_t id = 0;  ///< For as long as it is in the channel.
  std::string account;
  std::string displayName;
  bool operator==(const VoiceMember&) const = default;
};

struct Joined {
  std::uint32_t join = 0;
  bool accepted = false;
  std::uint32_t self = 0;            ///< The joiner's own id among the members.
  std::vector<VoiceMember> members;  ///< In the order they came, the joiner last.
  bool operator==(const Joined&) const = default;
};

struct MemberAdded {
  std::uint32_t join = 0;
  VoiceMember member;
  bool operator==(const MemberAdded&) const = default;
};

struct MemberLeaving {
  std::uint32_t join = 0;
  std::uint32_t id = 0;
  bool operator==(const MemberLeaving&) const = default;
};

struct Heard {
  std::uint32_t join = 0;
  std::uint32_t speaker = 0;
  std::uint16_t sequence = 0;
  std::string packet;  ///< Empty: the speech has ended.
  bool operator==(const Heard&) const = default;
};

using VoiceMessage = std::variant<WantToken, LogIn, LogOut, JoinChannel, LeaveChannel, Speak, TokenGiven, LoggedIn,
                                  Joined, MemberAdded, MemberLeaving, Heard>;

/// What a client asks the rooms service for a join pass with.
std::string SeatQuestion(std::string_view account, std::string_view channel);

/// Whether it is a frame of sound, which travels unreliably. The end of speech goes reliably.
bool IsSpeech(const VoiceMessage& message);
/// Whether a client may send it.
bool IsFromClient(const VoiceMessage& message);

std::string EncodeVoiceMessage(const VoiceMessage& message);
/// Nothing for bytes that are not one whole message within the limits above.
std::optional<VoiceMessage> DecodeVoiceMessage(std::string_view bytes);

}  // namespace tavix::services
