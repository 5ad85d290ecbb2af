/*
 * Serves several endpoints from one UDP port, with one thread that runs the whole event loop. A
 * connecting client sends a service number that picks its endpoint; each later message passes the
 * connection's rate gate and then goes to that endpoint. The connection's id is stored in the ENet
 * peer, which is how later events find their entry. Endpoints answer through Send and Drop from
 * inside their callbacks, on that same thread, so the maps carry no lock. This is why services
 * must be registered before Start.
 */
#include <enet/enet.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "services/transport/enet_setup.h"
#include "services/transport/rate_gate.h"
#include "services/transport/transport.h"

namespace tavix::services::transport {
namespace {

/// ENet's own bound on peers of one host.
constexpr std::size_t MostPeers = 4000;
// A floor for what ENet may reassemble. With the default largestMessage of 32 KiB, twice the bound
// is 64 KiB, so this 256 KiB applies; the doubled bound takes over above 128 KiB.
constexpr std::size_t OversizedReach = 256 * 1024;

// What the server keeps for one accepted peer, from its connect event until Drop or a disconnect
// erases it. The endpoint is borrowed, not owned.
struct Connection {
  PeerId id;
  ENetPeer* peer;
  Endpoint* endpoint;
  RateGate gate;
  double connectedAt = 0;
  bool joined = false;  ///< Its endpoint has taken a message from it.
};

}  // namespace

struct Server::Implementation final : Peers {
  Implementation(const std::string& listen, int port, Limits limits) : limits(limits) {
    InitialiseEnet();
    ENetAddress address{};
    // A numeric address is tried first, and a name lookup only if that fails.
    if (enet_address_set_host_ip(&address, listen.c_str()) != 0 &&
        enet_address_set_host(&address, listen.c_str()) != 0) {
      throw std::runtime_error("Cannot listen on " + listen);
    }
    address.port = static_cast<enet_uint16>(port);
    host = enet_host_create(&address, MostPeers, ChannelCount, 0, 0);
    if (!host) throw std::runtime_error(fmt::format("UDP port {} on {} is in use or not allowed", port, listen));
    // ENet reassembles a little past the bound, so that an oversized message reaches the gate and drops its sender,
    // rather than stalling the connection until it times out.
    host->maximumPacketSize = std::max<std::size_t>(limits.largestMessage * 2, OversizedReach);
    host->maximumWaitingData = host->maximumPacketSize * 2;
    // ENet counts the connections of an address, those still being made included, and leaves one past this unanswered.
    host->duplicatePeers = std::max<std::size_t>(1, limits.connectionsPerAddress);
  }

  // The thread is joined first, because it uses the host and the connections. A reset notifies
  // nobody: remote sides find out by their own timeout, and endpoints get no OnDisconnect from
  // here.
  ~Implementation() override {
    running = false;
    if (thread.joinable()) thread.join();
    for (auto& [peer, connection] : connections) enet_peer_reset(connection.peer);
    enet_host_destroy(host);
  }

  void Send(PeerId peer, Lane lane, const Message& message) override {
    // An id that is already gone is ignored, so an endpoint may still answer a peer that it
    // dropped earlier in the same callback.
    const auto found = connections.find(peer);
    if (found == connections.end()) return;
    ENetPacket* packet = enet_packet_create(nullptr, message.body.size() + 1, PacketFlags(lane));
    packet->data[0] = message.type;
    if (!message.body.empty()) std::memcpy(packet->data + 1, message.body.data(), message.body.size());
    if (enet_peer_send(found->second.peer, static_cast<enet_uint8>(lane), packet) != 0) enet_packet_destroy(packet);
  }

  void Drop(PeerId peer) override {
    const auto found = connections.find(peer);
    if (found == connections.end()) return;
    // Copied and erased before the callback, so that an endpoint that calls Send or Drop for this
    // peer inside OnDisconnect finds nothing, instead of ending it twice.
    Connection connection = found->second;
    connections.erase(found);
    // Leaves id 0 in the ENet peer. Ids are handed out from 1, so 0 finds no connection.
    connection.peer->data = nullptr;
    // This call raises no disconnect event on this side, which is why OnDisconnect is called
    // directly below.
    enet_peer_disconnect_now(connection.peer, 0);
    connection.endpoint->OnDisconnect(*this, peer);
  }

  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void Run() {
    ENetEvent event;
    while (running) {
      DropUnjoined();
      // The wait of at most 5 ms brings the loop back to DropUnjoined and the running flag even
      // when no traffic comes.
      if (enet_host_service(host, &event, 5) <= 0) continue;
      do Handle(event);
      while (enet_host_check_events(host, &event) > 0);
      // Sends the answers queued by the handlers now, rather than at the next service call.
      enet_host_flush(host);
    }
  }

  /// Those that have not begun to speak to their service in time, at most a few times a second.
  void DropUnjoined() {
    const double now = Now();
    // With the default joiningSeconds of 10, the sweep runs at most every 0.25 seconds, so a
    // silent peer goes shortly after its ten seconds. A joiningSeconds of 0.1 shortens the
    // interval to 0.1.
    if (now - lastSweep < std::min(0.25, limits.joiningSeconds)) return;
    lastSweep = now;
    // Collected first, because Drop erases from the map being walked. If one OnDisconnect drops
    // another late peer, the second Drop finds nothing and returns.
    std::vector<PeerId> late;
    for (const auto& [id, connection] : connections) {
      if (!connection.joined && now - connection.connectedAt > limits.joiningSeconds) late.push_back(id);
    }
    for (const PeerId id : late) Drop(id);
    if (!late.empty()) enet_host_flush(host);
  }

  void Handle(ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        const auto endpoint = endpoints.find(static_cast<Service>(event.data));
        // An unknown service number is turned away before an id is given, so no endpoint hears of
        // it.
        if (endpoint == endpoints.end()) {
          enet_peer_disconnect_now(event.peer, 0);
          break;
        }
        const PeerId id = ++lastPeer;
        // The pointer field holds the number itself, not the address of the Connection, so nothing
        // dangles once the entry is erased.
        event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        enet_peer_timeout(event.peer, 0, PeerTimeoutMs / 2, PeerTimeoutMs);
        // Entered before OnConnect, because the endpoint may already send to the peer or drop it
        // there.
        connections.emplace(id, Connection{id, event.peer, endpoint->second, RateGate(limits, Now()), Now()});
        endpoint->second->OnConnect(*this, id);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        const PeerId id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
        const auto found = connections.find(id);
        if (found != connections.end()) {
          Connection& connection = found->second;
          const std::size_t size = event.packet->dataLength;
          // Admit refuses size 0, so the type byte below is read only from a packet that has one.
          bool sound = event.channelID < ChannelCount && connection.gate.Admit(size, Now());
          if (sound) {
            Message message{event.packet->data[0], {event.packet->data + 1, event.packet->data + size}};
            sound = connection.endpoint->OnMessage(*this, id, static_cast<Lane>(event.channelID), message);
            // The endpoint may have dropped it inside the call.
            if (const auto still = connections.find(id); sound && still != connections.end())
              still->second.joined = true;
          }
          // Drop looks the id up again, so it does nothing if the endpoint has already dropped the
          // peer.
          if (!sound) Drop(id);
        }
        // A received packet belongs to the receiver, so it is freed even when its connection is
        // unknown or was just dropped.
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        const PeerId id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
        const auto found = connections.find(id);
        if (found == connections.end()) break;
        // Taken out before the erase destroys the entry that holds it.
        Endpoint* endpoint = found->second.endpoint;
        connections.erase(found);
        endpoint->OnDisconnect(*this, id);
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }

  const Limits limits;
  ENetHost* host = nullptr;
  std::map<Service, Endpoint*> endpoints;
  std::map<PeerId, Connection> connections;
  PeerId lastPeer = 0;
  double lastSweep = 0;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::atomic<bool> running = true;
  std::thread thread;
};

Server::Server(const std::string& listen, int port, Limits limits)
    : implementation_(std::make_unique<Implementation>(listen, port, limits)) {}

// Defined here, where Implementation is complete, as the unique_ptr needs in order to delete it.
Server::~Server() = default;

// Serving the same service again replaces its endpoint. The map is written without a lock.
void Server::Serve(Service service, Endpoint& endpoint) { implementation_->endpoints[service] = &endpoint; }

void Server::Start() {
  implementation_->thread = std::thread([this] { implementation_->Run(); });
}

int Server::Port() const { return implementation_->host->address.port; }

}  // namespace tavix::services::transport
