// The rooms service fed messages from three peers at once, as anyone on the network may send them: it must neither
// crash nor hold on to a peer that it dropped, nor answer anything that does not decode.
//
// The input is a run of [peer][length][type][body...], the peer taken modulo three.
#include <map>
#include <set>

#include "fuzz/fuzz.h"
#include "services/rooms/room_protocol.h"
#include "services/rooms/room_server.h"

using namespace tavix;
using namespace tavix::services;

namespace {

class Recorder final : public transport::Peers {
 public:
  void Send(transport::PeerId peer, transport::Lane, const transport::Message& message) override {
    fuzz::Expect(!dropped.contains(peer), "nothing goes to a dropped peer");
    fuzz::Expect(rooms::DecodeServerMessage(message).has_value(), "every answer decodes");
  }
  void Drop(transport::PeerId peer) override { dropped.insert(peer); }
  double Now() const override { return now; }

  std::set<transport::PeerId> dropped;
  double now = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr transport::PeerId Peers = 3;
  rooms::RoomServer server;
  Recorder peers;
  for (transport::PeerId peer = 1; peer <= Peers; ++peer) server.OnConnect(peers, peer);
  for (std::size_t next = 0; next + 3 <= size;) {
    const transport::PeerId peer = data[next] % Peers + 1;
    const std::size_t length = std::min<std::size_t>(data[next + 1], size - next - 3);
    const transport::Message message{data[next + 2], {data + next + 3, data + next + 3 + length}};
    next += 3 + length;
    if (peers.dropped.contains(peer)) continue;
    const auto decoded = rooms::DecodeClientMessage(message);
    const transport::Lane lane = decoded ? rooms::LaneOf(*decoded) : transport::Lane::Reliable;
    peers.now += 0.01;
    if (!server.OnMessage(peers, peer, lane, message)) {
      peers.Drop(peer);
      server.OnDisconnect(peers, peer);
    }
  }
  for (transport::PeerId peer = 1; peer <= Peers; ++peer) {
    if (!peers.dropped.contains(peer)) server.OnDisconnect(peers, peer);
  }
  // A seat kept for a leaver who may come back holds its room until it runs out; a newcomer's arrival sweeps.
  peers.now += 61;
  server.OnConnect(peers, Peers + 1);
  server.OnDisconnect(peers, Peers + 1);
  fuzz::Expect(server.RoomCount() == 0, "every room goes with its last player and its last kept seat");
  return 0;
}
