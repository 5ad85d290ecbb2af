/*
 * Keeps a client's ENet connection running on a background thread and joins it to the caller
 * through two queues. Send fills an outbox that the thread empties on each turn of its loop, and
 * network events become arrivals in an inbox that Receive takes from. A mutex guards what the two
 * sides share. Once the thread runs, the ENet host and peer belong to it alone, until the
 * destructor has joined it. The phase moves from Connecting to Open to Closed, or straight to
 * Closed, and the thread ends there.
 */
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "services/transport/enet_setup.h"
#include "services/transport/transport.h"

namespace tavix::services::transport {
namespace {

/// A connection with a thread of its own, so that it keeps alive while the game is busy.
class EnetLink final : public Link {
 public:
  // The host name is looked up here, on the caller's thread, but the handshake is only begun: its
  // outcome arrives later through Receive. The deadline counts from construction, so the lookup
  // uses up part of the patience.
  EnetLink(const std::string& host, int port, Service service, double patienceSeconds)
      : deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(patienceSeconds))) {
    InitialiseEnet();
    host_ = enet_host_create(nullptr, 1, ChannelCount, 0, 0);
    ENetAddress address{};
    address.port = static_cast<enet_uint16>(port);
    if (host_ && enet_address_set_host(&address, host.c_str()) == 0) {
      peer_ = enet_host_connect(host_, &address, ChannelCount, static_cast<enet_uint32>(service));
    }
    // The peer is null whether the host, the lookup or the connect failed. No thread starts then,
    // and the caller learns of it from a queued Closed instead of an exception.
    if (!peer_) {
      Push({.kind = Arrival::Kind::Closed, .ending = Ending::Unreachable});
      return;
    }
    // The 0 keeps ENet's default retry limit. Unacknowledged reliable data can end the peer from
    // 5000 ms on, and does so at 10000 ms.
    enet_peer_timeout(peer_, 0, PeerTimeoutMs / 2, PeerTimeoutMs);
    thread_ = std::thread([this] { Run(); });
  }

  // The thread must be joined before ENet is touched, since ENet does not lock a host against use
  // from two threads. Messages still in the outbox are not sent, and a Close still under way is
  // cut short.
  ~EnetLink() override {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (peer_ && phase_ != Phase::Closed) enet_peer_disconnect_now(peer_, 0);
    if (host_) {
      enet_host_flush(host_);
      enet_host_destroy(host_);
    }
  }

  void Send(Lane lane, Message message) override {
    const std::lock_guard lock(mutex_);
    // The phase turns Open when Opened is queued, so a message may be accepted before the caller
    // has taken that arrival.
    if (phase_ == Phase::Open && !closing_) outbox_.push_back({lane, std::move(message)});
  }

  std::optional<Arrival> Receive() override {
    const std::lock_guard lock(mutex_);
    if (inbox_.empty()) return std::nullopt;
    Arrival arrival = std::move(inbox_.front());
    inbox_.pop_front();
    return arrival;
  }

  void Close() override {
    // Raises a flag only; Run does the disconnecting on its own thread, the one allowed to use the
    // peer.
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }

 private:
  enum class Phase { Connecting, Open, Closed };
  struct Outgoing {
    Lane lane;
    Message message;
  };

  // The one writer of phase_. It runs in the constructor when no thread is started, and otherwise
  // on the connection's thread, which may therefore read phase_ without the lock. Send, on another
  // thread, may not.
  void Push(Arrival arrival) {
    const std::lock_guard lock(mutex_);
    if (arrival.kind == Arrival::Kind::Closed) phase_ = Phase::Closed;
    if (arrival.kind == Arrival::Kind::Opened) phase_ = Phase::Open;
    inbox_.push_back(std::move(arrival));
  }

  void Run() {
    bool disconnecting = false;
    while (running_) {
      std::deque<Outgoing> outgoing;
      Phase phase;
      bool closing;
      {
        const std::lock_guard lock(mutex_);
        // The swap keeps the lock short, so Send does not wait for ENet. Taking the flag under the
        // same lock means that once closing is seen, outgoing holds the last messages accepted,
        // and they are handed over before the disconnect below.
        outgoing.swap(outbox_);
        phase = phase_;
        closing = closing_;
      }
      if (phase == Phase::Closed) return;
      for (Outgoing& item : outgoing) {
        ENetPacket* packet = enet_packet_create(nullptr, item.message.body.size() + 1, PacketFlags(item.lane));
        packet->data[0] = item.message.type;
        if (!item.message.body.empty()) {
          std::memcpy(packet->data + 1, item.message.body.data(), item.message.body.size());
        }
        // ENet owns the packet only when the send succeeds; a refused one must be freed here.
        if (enet_peer_send(peer_, static_cast<enet_uint8>(item.lane), packet) != 0) enet_packet_destroy(packet);
      }
      if (closing && !disconnecting) {
        disconnecting = true;
        // An open peer first delivers what is queued, and its later disconnect event yields
        // Closed. While connecting nothing can be queued, and a reset raises no event, so Closed
        // is pushed by hand.
        if (phase == Phase::Open) {
          enet_peer_disconnect_later(peer_, 0);
        } else {
          enet_peer_reset(peer_);
          Push({.kind = Arrival::Kind::Closed, .ending = Ending::Asked});
          return;
        }
      }
      if (phase == Phase::Connecting && std::chrono::steady_clock::now() > deadline_) {
        enet_peer_reset(peer_);
        Push({.kind = Arrival::Kind::Closed, .ending = Ending::Unreachable});
        return;
      }
      ENetEvent event;
      // Waits up to 2 ms for an event, which also bounds how long a new message usually rests in
      // the outbox. The loop below then drains further events without waiting.
      if (enet_host_service(host_, &event, 2) <= 0) continue;
      do Handle(event, disconnecting);
      while (phase_ != Phase::Closed && enet_host_check_events(host_, &event) > 0);
    }
  }

  void Handle(ENetEvent& event, bool disconnecting) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        Push({.kind = Arrival::Kind::Opened});
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        // An empty packet has no type byte to read, and the channel must be in range before it
        // becomes a Lane. A packet of one byte gives a message with an empty body.
        if (event.packet->dataLength > 0 && event.channelID < ChannelCount) {
          const std::uint8_t* data = event.packet->data;
          Push({Arrival::Kind::Received, static_cast<Lane>(event.channelID),
                Message{data[0], {data + 1, data + event.packet->dataLength}}});
        }
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT: {
        // Read before Push changes the phase. A disconnect that was asked for counts as Asked,
        // whatever the phase was.
        const bool opened = phase_ != Phase::Connecting;
        Push({.kind = Arrival::Kind::Closed,
              .ending = disconnecting ? Ending::Asked
                        : opened      ? Ending::Lost
                                      : Ending::Unreachable});
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }

  const std::chrono::steady_clock::time_point deadline_;
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  std::mutex mutex_;
  std::deque<Outgoing> outbox_;
  std::deque<Arrival> inbox_;
  Phase phase_ = Phase::Connecting;
  bool closing_ = false;
  std::atomic<bool> running_ = true;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Link> Dial(const std::string& host, int port, Service service, double patienceSeconds) {
  return std::make_unique<EnetLink>(host, port, service, patienceSeconds);
}

}  // namespace tavix::services::transport
