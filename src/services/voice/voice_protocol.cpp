#include "services/voice/voice_protocol.h"

#include <algorithm>

#include "platform/crypto.h"
#include "services/voice/speech_codec.h"

namespace tavix::services {
namespace {

/// Little-endian integers; texts and packets after their length in two bytes.
class Writer {
 public:
  template <class Integer>
  void Whole(Integer value) {
    for (std::size_t i = 0; i < sizeof value; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  void Text(std::string_view text) {
    Whole(static_cast<std::uint16_t>(text.size()));
    bytes_ += text;
  }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

/// Every read is checked; the first that fails spoils the rest.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  template <class Integer>
  Integer Whole() {
    Integer value = 0;
    if (rest_.size() < sizeof value) return Fail<Integer>();
    for (std::size_t i = 0; i < sizeof value; ++i)
      value |= static_cast<Integer>(static_cast<Integer>(static_cast<unsigned char>(rest_[i])) << (8 * i));
    rest_.remove_prefix(sizeof value);
    return value;
  }
  std::string Text(std::size_t most) {
    const auto length = Whole<std::uint16_t>();
    if (length > most || length > rest_.size()) return Fail<std::string>();
    std::string text(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return text;
  }
  void Require(bool condition) { good_ = good_ && condition; }
  bool Good() const { return good_; }
  /// Whether every read held and nothing is left over.
  bool Done() const { return good_ && rest_.empty(); }

 private:
  template <class T>
  T Fail() {
    good_ = false;
    rest_ = {};
    return T{};
  }

  std::string_view rest_;
  bool good_ = true;
};

void Write(Writer& out, const WantToken& message) {
  out.Whole(message.ticket);
  out.Whole(static_cast<std::uint8_t>(message.access));
  out.Text(message.account);
  out.Text(message.channel);
}
void Write(Writer& out, const LogIn& message) {
  out.Whole(message.login);
  out.Text(message.token);
  out.Text(message.displayName);
}
void Write(Writer&, const LogOut&) {}
void Write(Writer& out, const JoinChannel& message) {
  out.Whole(message.join);
  out.Text(message.token);
}
void Write(Writer&, const LeaveChannel&) {}
void Write(Writer& out, const Speak& message) {
  out.Whole(message.sequence);
  out.Text(message.packet);
}
void Write(Writer& out, const TokenGiven& message) {
  out.Whole(message.ticket);
  out.Text(message.token);
}
void Write(Writer& out, const LoggedIn& message) {
  out.Whole(message.login);
  out.Whole(static_cast<std::uint8_t>(message.accepted));
}
void Write(Writer& out, const VoiceMember& member) {
  out.Whole(member.id);
  out.Text(member.account);
  out.Text(member.displayName);
}
void Write(Writer& out, const Joined& message) {
  out.Whole(message.join);
  out.Whole(static_cast<std::uint8_t>(message.accepted));
  out.Whole(message.self);
  out.Whole(static_cast<std::uint8_t>(message.members.size()));
  for (const VoiceMember& member : message.members) Write(out, member);
}
void Write(Writer& out, const MemberAdded& message) {
  out.Whole(message.join);
  Write(out, message.member);
}
void Write(Writer& out, const MemberLeaving& message) {
  out.Whole(message.join);
  out.Whole(message.id);
}
void Write(Writer& out, const Heard& message) {
  out.Whole(message.join);
  out.Whole(message.speaker);
  out.Whole(message.sequence);
  out.Text(message.packet);
}

bool ReadFlag(Reader& in) {
  const auto flag = in.Whole<std::uint8_t>();
  in.Require(flag <= 1);
  return flag == 1;
}

void Read(Reader& in, WantToken& message) {
  message.ticket = in.Whole<std::uint32_t>();
  const auto access = static_cast<VoiceAccess>(in.Whole<std::uint8_t>());
  in.Require(access == VoiceAccess::Login || access == VoiceAccess::Join);
  message.access = access;
  message.account = in.Text(MaxVoiceAccountBytes);
  message.channel = in.Text(VoiceChannelLength);
  in.Require(!message.account.empty());
  in.Require(access == VoiceAccess::Login ? message.channel.empty() : IsVoiceChannelName(message.channel));
}
void Read(Reader& in, LogIn& message) {
  message.login = in.Whole<std::uint32_t>();
  message.token = in.Text(MaxVoiceTokenBytes);
  message.displayName = in.Text(MaxVoiceNameBytes);
}
void Read(Reader&, LogOut&) {}
void Read(Reader& in, JoinChannel& message) {
  message.join = in.Whole<std::uint32_t>();
  message.token = in.Text(MaxVoiceTokenBytes);
}
void Read(Reader&, LeaveChannel&) {}
void Read(Reader& in, Speak& message) {
  message.sequence = in.Whole<std::uint16_t>();
  message.packet = in.Text(MaxSpeechPacketBytes);
}
void Read(Reader& in, TokenGiven& message) {
  message.ticket = in.Whole<std::uint32_t>();
  message.token = in.Text(MaxVoiceTokenBytes);
}
void Read(Reader& in, LoggedIn& message) {
  message.login = in.Whole<std::uint32_t>();
  message.accepted = ReadFlag(in);
}
void Read(Reader& in, VoiceMember& member) {
  member.id = in.Whole<std::uint32_t>();
  member.account = in.Text(MaxVoiceAccountBytes);
  member.displayName = in.Text(MaxVoiceNameBytes);
  in.Require(!member.account.empty());
}
void Read(Reader& in, Joined& message) {
  message.join = in.Whole<std::uint32_t>();
  message.accepted = ReadFlag(in);
  message.self = in.Whole<std::uint32_t>();
  const auto count = in.Whole<std::uint8_t>();
  in.Require(count <= MaxVoiceChannelMembers);
  for (int i = 0; i < count && in.Good(); ++i) Read(in, message.members.emplace_back());
  in.Require(!message.accepted || std::ranges::count(message.members, message.self, &VoiceMember::id) == 1);
}
void Read(Reader& in, MemberAdded& message) {
  message.join = in.Whole<std::uint32_t>();
  Read(in, message.member);
}
void Read(Reader& in, MemberLeaving& message) {
  message.join = in.Whole<std::uint32_t>();
  message.id = in.Whole<std::uint32_t>();
}
void Read(Reader& in, Heard& message) {
  message.join = in.Whole<std::uint32_t>();
  message.speaker = in.Whole<std::uint32_t>();
  message.sequence = in.Whole<std::uint16_t>();
  message.packet = in.Text(MaxSpeechPacketBytes);
}

template <std::size_t Index = 0>
std::optional<VoiceMessage> ReadKind(std::size_t kind, Reader& in) {
  if constexpr (Index < std::variant_size_v<VoiceMessage>) {
    if (kind != Index) return ReadKind<Index + 1>(kind, in);
    std::variant_alternative_t<Index, VoiceMessage> message;
    Read(in, message);
    if (!in.Done()) return std::nullopt;
    return message;
  } else {
    return std::nullopt;
  }
}

}  // namespace

bool IsVoiceChannelName(std::string_view name) {
  return name.size() == VoiceChannelLength &&
         std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

std::string VoiceChannelOfRoom(std::string_view roomName) {
  std::string hex = crypto::ToHex(crypto::Sha256(roomName));
  std::ranges::transform(hex, hex.begin(), [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
  return hex;
}

std::string SeatQuestion(std::string_view account, std::string_view channel) {
  return EncodeVoiceMessage(
      WantToken{.access = VoiceAccess::Join, .account = std::string(account), .channel = std::string(channel)});
}

bool IsSpeech(const VoiceMessage& message) {
  if (const auto* speak = std::get_if<Speak>(&message)) return !speak->packet.empty();
  if (const auto* heard = std::get_if<Heard>(&message)) return !heard->packet.empty();
  return false;
}

bool IsFromClient(const VoiceMessage& message) {
  return std::visit(
      []<class T>(const T&) {
        return std::is_same_v<T, WantToken> || std::is_same_v<T, LogIn> || std::is_same_v<T, LogOut> ||
               std::is_same_v<T, JoinChannel> || std::is_same_v<T, LeaveChannel> || std::is_same_v<T, Speak>;
      },
      message);
}

std::string EncodeVoiceMessage(const VoiceMessage& message) {
  Writer out;
  out.Whole(static_cast<std::uint8_t>(message.index()));
  std::visit([&](const auto& body) { Write(out, body); }, message);
  return out.Take();
}

std::optional<VoiceMessage> DecodeVoiceMessage(std::string_view bytes) {
  Reader in(bytes);
  const auto kind = in.Whole<std::uint8_t>();
  if (bytes.empty()) return std::nullopt;
  return ReadKind(kind, in);
}

}  // namespace tavix::services
