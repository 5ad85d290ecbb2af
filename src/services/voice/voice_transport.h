// Voice over the realtime transport: the service as an endpoint of a server, and a client's connection to it.
#pragma once

#include <functional>
#include <memory>

#include "services/rooms/room_server.h"
#include "services/transport/transport.h"
#include "services/voice/voice_link.h"
#include "services/voice/voice_service.h"

namespace tavix::services {

class VoiceEndpoint final : public transport::Endpoint {
 public:
  /// `key` signs and checks the passes; see VoiceTokenKey. `seats` hears from the rooms service who left a room, and
  /// `sessions` from the backend whose sessions prove an account.
  explicit VoiceEndpoint(std::string key, std::shared_ptr<VoiceSeats> seats = {}, VoiceLimits limits = {},
                         SessionWitness sessions = {});

  void OnConnect(transport::Peers& peers, transport::PeerId peer) override;
  bool OnMessage(transport::Peers& peers, transport::PeerId peer, transport::Lane lane,
                 const transport::Message& message) override;
  void OnDisconnect(transport::Peers& peers, transport::PeerId peer) override;

 private:
  /// The transport's peers, which may be used only inside its callbacks.
  struct Outlet final : VoicePeers {
    void Send(VoicePeerId peer, std::string bytes, bool reliable) override;
    transport::Peers* peers = nullptr;
  };

  Outlet outlet_;
  VoiceService service_;
};

/// Lets the rooms service vouch for a seat before voice lets its player into the room's channel, and tell voice when
/// the player leaves that seat. Give what it returns to the VoiceEndpoint. Before the rooms service starts.
std::shared_ptr<VoiceSeats> LinkVoiceToRooms(rooms::RoomServer& rooms, const std::string& key);

class VoiceConnection final : public VoiceLink {
 public:
  using Dialer = std::function<std::unique_ptr<transport::Link>()>;

  /// `dial` opens a new connection to the voice service each time one is needed.
  explicit VoiceConnection(Dialer dial) : dial_(std::move(dial)) {}

  void Open() override;
  bool Opening() override;
  std::uint64_t Connection() override;
  void Send(std::string bytes, bool reliable) override;
  std::vector<std::string> Receive() override;

 private:
  void Collect();

  const Dialer dial_;
  std::unique_ptr<transport::Link> link_;
  std::uint64_t connection_ = 0, lastConnection_ = 0;
  std::vector<std::string> arrived_;
};

}  // namespace tavix::services
