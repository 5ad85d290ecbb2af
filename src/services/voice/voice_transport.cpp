/*
 * Carries the voice service's byte strings over the realtime transport, with a message's type as
 * the first byte and its body as the rest. On the server side each message or disconnect first
 * points the outlet at the peers of that callback, so that the service can answer through them. On
 * the client side Open dials a link, and Collect turns its arrivals into a connection number and a
 * queue of strings.
 */
#include "services/voice/voice_transport.h"

#include <utility>

namespace tavix::services {
namespace {

std::string Bytes(const transport::Message& message) {
  std::string bytes(1, static_cast<char>(message.type));
  bytes.append(message.body.begin(), message.body.end());
  return bytes;
}

// The reverse of Bytes: a single byte gives that type with an empty body, and an empty string
// gives a default message.
transport::Message MessageOf(std::string_view bytes) {
  if (bytes.empty()) return {};
  return {static_cast<std::uint8_t>(bytes[0]), {bytes.begin() + 1, bytes.end()}};
}

}  // namespace

std::shared_ptr<VoiceSeats> LinkVoiceToRooms(rooms::RoomServer& rooms, const std::string& key) {
  auto seats = std::make_shared<VoiceSeats>();
  rooms.SetSeatWitness(VoiceSeatWitness(key));
  // The callback holds its own share of the seats, so they live as long as it does.
  rooms.SetSeatEnded([seats](std::string_view seat) { seats->End(seat); });
  return seats;
}

VoiceEndpoint::VoiceEndpoint(std::string key, std::shared_ptr<VoiceSeats> seats, VoiceLimits limits,
                             SessionWitness sessions)
    : service_(outlet_, std::move(key), limits, std::move(seats), std::move(sessions)) {}

void VoiceEndpoint::Outlet::Send(VoicePeerId peer, std::string bytes, bool reliable) {
  peers->Send(static_cast<transport::PeerId>(peer), reliable ? transport::Lane::Reliable : transport::Lane::Unreliable,
              MessageOf(bytes));
}

void VoiceEndpoint::OnConnect(transport::Peers&, transport::PeerId) {}

bool VoiceEndpoint::OnMessage(transport::Peers& peers, transport::PeerId peer, transport::Lane,
                              const transport::Message& message) {
  outlet_.peers = &peers;
  return service_.Receive(peer, Bytes(message));
}

void VoiceEndpoint::OnDisconnect(transport::Peers& peers, transport::PeerId peer) {
  outlet_.peers = &peers;
  service_.Disconnected(peer);
}

void VoiceConnection::Open() {
  Collect();
  // Collect has just dropped a link that closed, so this dials again after a loss but keeps one
  // that is still opening.
  if (!link_) link_ = dial_();
}

bool VoiceConnection::Opening() {
  Collect();
  return link_ && connection_ == 0;
}

std::uint64_t VoiceConnection::Connection() {
  Collect();
  return connection_;
}

void VoiceConnection::Send(std::string bytes, bool reliable) {
  if (link_ && connection_ != 0)
    link_->Send(reliable ? transport::Lane::Reliable : transport::Lane::Unreliable, MessageOf(bytes));
}

std::vector<std::string> VoiceConnection::Receive() {
  Collect();
  return std::exchange(arrived_, {});
}

void VoiceConnection::Collect() {
  while (link_) {
    std::optional<transport::Arrival> arrival = link_->Receive();
    if (!arrival) return;
    switch (arrival->kind) {
      case transport::Arrival::Kind::Opened:
        // The count is not reset on a close, so a second connection is 2 and can be told from the
        // first.
        connection_ = ++lastConnection_;
        break;
      case transport::Arrival::Kind::Received:
        arrived_.push_back(Bytes(arrival->message));
        break;
      case transport::Arrival::Kind::Closed:
        // What came before the end is of a connection that the client will hear is lost.
        arrived_.clear();
        connection_ = 0;
        link_.reset();
        return;
    }
  }
}

}  // namespace tavix::services
