/*
 * Joins an endpoint to clients in the same process by plain calls, with no network and no thread.
 * A link passes its calls to the hub, which takes the lock, applies the rate gate and calls the
 * endpoint. What the endpoint sends back lands in the mailbox of the peer it names, until that
 * link's Receive takes it. A mailbox lasts until its link is destroyed, even when the connection
 * ended earlier.
 */
#include <chrono>
#include <deque>
#include <map>
#include <mutex>

#include "services/transport/rate_gate.h"
#include "services/transport/transport.h"

namespace tavix::services::transport {
namespace {

class LoopbackHub;

/// One link's inbox, shared by the link and the hub.
struct Mailbox {
  std::deque<Arrival> arrivals;
  // False once the connection has ended: nothing more passes either way, but queued arrivals can
  // still be taken, with Closed the last of them.
  bool open = true;
  RateGate gate;
};

// The links share ownership of the hub, so it outlives a caller that lets go of the Loopback
// first. The endpoint is only referenced and must outlive them all. Of the limits, only those the
// rate gate reads take effect here.
class LoopbackHub final : public Loopback, public Peers, public std::enable_shared_from_this<LoopbackHub> {
 public:
  LoopbackHub(Endpoint& endpoint, Limits limits) : endpoint_(endpoint), limits_(limits) {}

  std::unique_ptr<Link> Open() override;

  // Peers: called by the endpoint, with the lock held.
  void Send(PeerId peer, Lane lane, const Message& message) override {
    const auto found = boxes_.find(peer);
    if (found != boxes_.end() && found->second->open) {
      found->second->arrivals.push_back({Arrival::Kind::Received, lane, message});
    }
  }
  void Drop(PeerId peer) override {
    const auto found = boxes_.find(peer);
    if (found == boxes_.end() || !found->second->open) return;
    Shut(peer, *found->second, Ending::Lost);
  }
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  // For the links.
  void Deliver(PeerId peer, Lane lane, Message message) {
    const std::lock_guard lock(mutex_);
    // The entry exists as long as the link does, since only the link's destructor calls Forget.
    Mailbox& box = *boxes_.at(peer);
    if (!box.open) return;
    // The added 1 is the type byte, so sizes count as they do on the wire: with a bound of 32768,
    // a body of 32767 bytes passes and one of 32768 does not.
    if (!box.gate.Admit(message.body.size() + 1, Now()) || !endpoint_.OnMessage(*this, peer, lane, message)) {
      // Drop tests open again, so an endpoint that dropped the peer inside OnMessage is not told
      // of the disconnect twice.
      Drop(peer);
    }
  }
  std::optional<Arrival> Take(PeerId peer) {
    const std::lock_guard lock(mutex_);
    Mailbox& box = *boxes_.at(peer);
    if (box.arrivals.empty()) return std::nullopt;
    Arrival arrival = std::move(box.arrivals.front());
    box.arrivals.pop_front();
    return arrival;
  }
  void Close(PeerId peer) {
    const std::lock_guard lock(mutex_);
    Mailbox& box = *boxes_.at(peer);
    if (box.open) Shut(peer, box, Ending::Asked);
  }
  void Forget(PeerId peer) {
    const std::lock_guard lock(mutex_);
    // A link destroyed without Close still reports its disconnect. The erase comes last, because
    // Shut writes to the box.
    if (boxes_.at(peer)->open) Shut(peer, *boxes_.at(peer), Ending::Asked);
    boxes_.erase(peer);
  }

 private:
  friend class LoopbackLink;

  void Shut(PeerId peer, Mailbox& box, Ending ending) {
    // Cleared before the callback, so that a Send or Drop for this peer inside OnDisconnect does
    // nothing. That also keeps Closed, pushed afterwards, the last arrival.
    box.open = false;
    endpoint_.OnDisconnect(*this, peer);
    box.arrivals.push_back({.kind = Arrival::Kind::Closed, .ending = ending});
  }

  Endpoint& endpoint_;
  const Limits limits_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Recursive, so that an endpoint callback that uses a link of this same hub does not deadlock on
  // its own thread.
  std::recursive_mutex mutex_;
  std::map<PeerId, std::unique_ptr<Mailbox>> boxes_;
  PeerId lastPeer_ = 0;
};

class LoopbackLink final : public Link {
 public:
  LoopbackLink(std::shared_ptr<LoopbackHub> hub, PeerId peer) : hub_(std::move(hub)), peer_(peer) {}
  ~LoopbackLink() override { hub_->Forget(peer_); }

  void Send(Lane lane, Message message) override { hub_->Deliver(peer_, lane, std::move(message)); }
  std::optional<Arrival> Receive() override { return hub_->Take(peer_); }
  void Close() override { hub_->Close(peer_); }

 private:
  std::shared_ptr<LoopbackHub> hub_;
  PeerId peer_;
};

std::unique_ptr<Link> LoopbackHub::Open() {
  const std::lock_guard lock(mutex_);
  const PeerId peer = ++lastPeer_;
  auto& box =
      *boxes_.emplace(peer, std::make_unique<Mailbox>(Mailbox{{}, true, RateGate(limits_, Now())})).first->second;
  // Queued before OnConnect, so that it precedes whatever the endpoint sends from there. If the
  // endpoint drops the peer at once, the caller still gets a link, which yields Opened and then
  // Closed.
  box.arrivals.push_back({.kind = Arrival::Kind::Opened});
  endpoint_.OnConnect(*this, peer);
  return std::make_unique<LoopbackLink>(shared_from_this(), peer);
}

}  // namespace

std::shared_ptr<Loopback> Loopback::Make(Endpoint& endpoint, Limits limits) {
  return std::make_shared<LoopbackHub>(endpoint, limits);
}

}  // namespace tavix::services::transport
