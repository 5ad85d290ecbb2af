/*
 * Turns voice messages into bytes and back. A message is one byte with its place in the
 * VoiceMessage variant, then its fields in the order that its Write overload puts them; the Read
 * overload for the same type must take them in that order. The Read side also holds the limits on
 * lengths and values: a breach makes the Reader fail, and DecodeVoiceMessage then returns nothing.
 * The names of channels and guest accounts are made here too, so that client and service derive
 * them alike.
 */
#include "services/voice/voice_protocol.h"

#include <algorithm>
#include <limits>

#include "platform/crypto.h"
#include "services/transport/wire.h"
#include "services/voice/speech_codec.h"

namespace tavix::services {
namespace {

using wire::Reader;
using wire::Writer;

void Require(Reader& in, bool condition) {
  if (!condition) in.Fail();
}

// Gives the reader the largest value of the field's type as the limit, 65535 for a sequence, so
// that the cast has nothing to cut off.
template <class Integer>
Integer Whole(Reader& in) {
  return static_cast<Integer>(in.Count(std::numeric_limits<Integer>::max()));
}

void Write(Writer& out, const WantToken& message) {
  out.Count(message.ticket);
  out.U8(static_cast<std::uint8_t>(message.access));
  out.Text(message.account);
  out.Text(message.channel);
  out.Text(message.proof);
}
void Write(Writer& out, const LogIn& message) {
  out.Count(message.login);
  out.Text(message.token);
  out.Text(message.displayName);
}
// Nothing follows the kind byte, so a LogOut is the single byte 2, its place in the variant.
void Write(Writer&, const LogOut&) {}
void Write(Writer& out, const JoinChannel& message) {
  out.Count(message.join);
  out.Text(message.token);
}
void Write(Writer&, const LeaveChannel&) {}
void Write(Writer& out, const Speak& message) {
  out.Count(message.sequence);
  out.Text(message.packet);
}
void Write(Writer& out, const TokenGiven& message) {
  out.Count(message.ticket);
  out.Text(message.token);
}
void Write(Writer& out, const LoggedIn& message) {
  out.Count(message.login);
  out.Bool(message.accepted);
}
void Write(Writer& out, const VoiceMember& member) {
  out.Count(member.id);
  out.Text(member.account);
  out.Text(member.displayName);
}
void Write(Writer& out, const Joined& message) {
  out.Count(message.join);
  out.Bool(message.accepted);
  out.Count(message.self);
  out.Count(message.members.size());
  for (const VoiceMember& member : message.members) Write(out, member);
}
void Write(Writer& out, const MemberAdded& message) {
  out.Count(message.join);
  Write(out, message.member);
}
void Write(Writer& out, const MemberLeaving& message) {
  out.Count(message.join);
  out.Count(message.id);
}
void Write(Writer& out, const Heard& message) {
  out.Count(message.join);
  out.Count(message.speaker);
  out.Count(message.sequence);
  out.Text(message.packet);
}

void Read(Reader& in, WantToken& message) {
  message.ticket = Whole<std::uint32_t>(in);
  const auto access = static_cast<VoiceAccess>(in.U8());
  // The cast takes whatever byte came, so a value that is neither enumerator has to be turned away
  // here.
  Require(in, access == VoiceAccess::Login || access == VoiceAccess::Join);
  message.access = access;
  message.account = in.Text(MaxVoiceAccountBytes);
  message.channel = in.Text(VoiceChannelLength);
  message.proof = in.Text(MaxVoiceTokenBytes);
  Require(in, !message.account.empty());
  // A login must leave the channel empty, and a join must name one in the exact form that
  // VoiceChannelOfRoom makes.
  Require(in, access == VoiceAccess::Login ? message.channel.empty() : IsVoiceChannelName(message.channel));
}
void Read(Reader& in, LogIn& message) {
  message.login = Whole<std::uint32_t>(in);
  message.token = in.Text(MaxVoiceTokenBytes);
  message.displayName = in.Text(MaxVoiceNameBytes);
}
void Read(Reader&, LogOut&) {}
void Read(Reader& in, JoinChannel& message) {
  message.join = Whole<std::uint32_t>(in);
  message.token = in.Text(MaxVoiceTokenBytes);
}
void Read(Reader&, LeaveChannel&) {}
void Read(Reader& in, Speak& message) {
  message.sequence = Whole<std::uint16_t>(in);
  message.packet = in.Text(MaxSpeechPacketBytes);
}
void Read(Reader& in, TokenGiven& message) {
  message.ticket = Whole<std::uint32_t>(in);
  message.token = in.Text(MaxVoiceTokenBytes);
}
void Read(Reader& in, LoggedIn& message) {
  message.login = Whole<std::uint32_t>(in);
  message.accepted = in.Bool();
}
void Read(Reader& in, VoiceMember& member) {
  member.id = Whole<std::uint32_t>(in);
  member.account = in.Text(MaxVoiceAccountBytes);
  member.displayName = in.Text(MaxVoiceNameBytes);
  Require(in, !member.account.empty());
}
void Read(Reader& in, Joined& message) {
  message.join = Whole<std::uint32_t>(in);
  message.accepted = in.Bool();
  message.self = Whole<std::uint32_t>(in);
  const std::size_t count = in.Count(MaxVoiceChannelMembers);
  // Stopping at the first failure keeps a count of 64 over too few bytes from filling the list
  // with blank members.
  for (std::size_t i = 0; i < count && in.Ok(); ++i) Read(in, message.members.emplace_back());
  // An accepted answer must list the joiner exactly once, since self is only an id to look it up
  // by. A refusal, which the service sends with self 0 and no members, is exempt.
  Require(in, !message.accepted || std::ranges::count(message.members, message.self, &VoiceMember::id) == 1);
}
void Read(Reader& in, MemberAdded& message) {
  message.join = Whole<std::uint32_t>(in);
  Read(in, message.member);
}
void Read(Reader& in, MemberLeaving& message) {
  message.join = Whole<std::uint32_t>(in);
  message.id = Whole<std::uint32_t>(in);
}
void Read(Reader& in, Heard& message) {
  message.join = Whole<std::uint32_t>(in);
  message.speaker = Whole<std::uint32_t>(in);
  message.sequence = Whole<std::uint16_t>(in);
  message.packet = in.Text(MaxSpeechPacketBytes);
}

// Turns the kind, known only at run time, into a type by counting Index up until the two agree.
// Kind 5 stops at Speak; kind 12 runs past the last of the twelve alternatives, 0 to 11, and gives
// nothing. Moving an alternative in the variant therefore changes the bytes that both ends must
// agree on.
template <std::size_t Index = 0>
std::optional<VoiceMessage> ReadKind(std::size_t kind, Reader& in) {
  if constexpr (Index < std::variant_size_v<VoiceMessage>) {
    if (kind != Index) return ReadKind<Index + 1>(kind, in);
    std::variant_alternative_t<Index, VoiceMessage> message;
    Read(in, message);
    // Bytes left over after the last field make the message as invalid as missing ones.
    if (!in.Finished()) return std::nullopt;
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

// A SHA-256 is 32 bytes and so 64 hex digits, which is VoiceChannelLength. The letters are raised
// to upper case because IsVoiceChannelName refuses lower case.
std::string VoiceChannelOfRoom(std::string_view roomName) {
  std::string hex = crypto::ToHex(crypto::Sha256(roomName));
  std::ranges::transform(hex, hex.begin(), [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
  return hex;
}

// Keeps 32 of the 64 hex digits, so the account has 38 characters. An empty key would give an
// account as well, which is why the service refuses an empty proof before it compares.
std::string GuestVoiceAccount(std::string_view key) {
  return "guest-" + crypto::ToHex(crypto::Sha256(key)).substr(0, 32);
}

// Leaves the ticket at 0 and the proof empty, as AnswerSeatQuestion reads neither. An empty
// account or a malformed channel still encodes, but decoding refuses it.
std::string SeatQuestion(std::string_view account, std::string_view channel) {
  return EncodeVoiceMessage(
      WantToken{.access = VoiceAccess::Join, .account = std::string(account), .channel = std::string(channel)});
}

// Decides two things in the service: how Tell sends the message, and which of the sender's two
// allowances pays for it. An empty packet counts as an ordinary message in both.
bool IsSpeech(const VoiceMessage& message) {
  if (const auto* speak = std::get_if<Speak>(&message)) return !speak->packet.empty();
  if (const auto* heard = std::get_if<Heard>(&message)) return !heard->packet.empty();
  return false;
}

// Lists the client's types by hand. A new one must be added here, or the service drops whoever
// sends it.
bool IsFromClient(const VoiceMessage& message) {
  return std::visit(
      []<class T>(const T&) {
        return std::is_same_v<T, WantToken> || std::is_same_v<T, LogIn> || std::is_same_v<T, LogOut> ||
               std::is_same_v<T, JoinChannel> || std::is_same_v<T, LeaveChannel> || std::is_same_v<T, Speak>;
      },
      message);
}

std::string EncodeVoiceMessage(const VoiceMessage& message) {
  std::vector<std::uint8_t> bytes;
  Writer out(bytes);
  out.U8(static_cast<std::uint8_t>(message.index()));
  std::visit([&](const auto& body) { Write(out, body); }, message);
  return {bytes.begin(), bytes.end()};
}

// Empty input fails at the kind byte and gives nothing.
std::optional<VoiceMessage> DecodeVoiceMessage(std::string_view bytes) {
  Reader in({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  const std::uint8_t kind = in.U8();
  if (!in.Ok()) return std::nullopt;
  return ReadKind(kind, in);
}

}  // namespace tavix::services
