#include "services/backend/https/connection_limits.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <set>
#include <thread>

#include "services/backend/protocol.h"

namespace tavix::services {
namespace {

using Clock = std::chrono::steady_clock;

// Every connection holds a thread from its handshake to its end, slow or not. So that a few addresses cannot hold them
// all, one address may hold only a small share: it takes Threads / MaxThreadsForOnePeer addresses to fill the pool.
constexpr std::size_t Threads = 512;
constexpr std::size_t MaxThreadsForOnePeer = 24;  ///< A whole household or café may share an address.
constexpr std::size_t MaxConnectionBytes = MaxBackendRequestBytes + (256 << 10);
constexpr std::chrono::seconds MaxConnectionTime{15};
constexpr std::chrono::milliseconds WatchInterval{100};

std::mutex peersMutex;
std::multiset<std::string> peersBeingServed;

/// The library closes the socket later. A reset, not a goodbye: a peer still sending into a full window would otherwise
/// wait for its own time-out.
void HangUp(int socket) {
  const linger abort{.l_onoff = 1, .l_linger = 0};
  setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  shutdown(socket, SHUT_RDWR);
}

/// Hangs up the connections that outstay their time, also those that trickle bytes of a record that never ends, which
/// reach no callback. It holds a copy of each socket, so that the number cannot pass to another connection meanwhile.
class Watchdog {
 public:
  /// Returns the copy, for Forget.
  int Watch(int socket, Clock::time_point deadline) {
    const int copy = dup(socket);
    if (copy < 0) return copy;
    const std::scoped_lock lock(mutex_);
    deadlines_[copy] = deadline;
    return copy;
  }
  void Forget(int copy) {
    if (copy < 0) return;
    {
      const std::scoped_lock lock(mutex_);
      deadlines_.erase(copy);
    }
    close(copy);
  }

 private:
  void Sweep(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
      wake_.wait_for(lock, stop, WatchInterval, [] { return false; });
      const Clock::time_point now = Clock::now();
      for (auto& [copy, deadline] : deadlines_) {
        if (deadline > now) continue;
        HangUp(copy);
        deadline = Clock::time_point::max();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::map<int, Clock::time_point> deadlines_;
  std::jthread thread_{[this](const std::stop_token& stop) { Sweep(stop); }};
};

Watchdog& Watchdogs() {
  static Watchdog watchdog;
  return watchdog;
}

/// The one that this thread is serving.
thread_local struct Connection {
  Clock::time_point deadline;
  std::size_t bytes = 0;
  std::optional<std::multiset<std::string>::iterator> peer;
  int watched = -1;
} connection;

class ConnectionPool : public httplib::ThreadPool {
 public:
  ConnectionPool() : ThreadPool(Threads) {}

  void enqueue(std::function<void()> serve) override {
    ThreadPool::enqueue([serve = std::move(serve)] {
      connection = {Clock::now() + MaxConnectionTime};
      serve();
      Watchdogs().Forget(connection.watched);
      const std::scoped_lock lock(peersMutex);
      if (connection.peer) peersBeingServed.erase(*connection.peer);
    });
  }
};

void HangUp(const SSL* tls) { HangUp(SSL_get_fd(tls)); }

std::string PeerOf(const SSL* tls) {
  sockaddr_storage storage{};
  auto* address = reinterpret_cast<sockaddr*>(&storage);
  socklen_t size = sizeof storage;
  char host[NI_MAXHOST] = {};
  if (getpeername(SSL_get_fd(tls), address, &size) == 0) {
    getnameinfo(address, size, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
  }
  return host;
}

void CountPeer(const SSL* tls, int event, int) {
  if (event != SSL_CB_HANDSHAKE_START || connection.peer) return;
  const std::string peer = PeerOf(tls);
  connection.watched = Watchdogs().Watch(SSL_get_fd(tls), connection.deadline);
  const std::scoped_lock lock(peersMutex);
  connection.peer = peersBeingServed.insert(peer);
  if (peersBeingServed.count(peer) > MaxThreadsForOnePeer) HangUp(tls);
}

void MeterRecord(int outgoing, int, int kind, const void* data, std::size_t size, SSL* tls, void*) {
  if (outgoing || kind != SSL3_RT_HEADER || size < SSL3_RT_HEADER_LENGTH) return;
  const auto* header = static_cast<const unsigned char*>(data);
  connection.bytes += header[3] << 8 | header[4];
  if (connection.bytes > MaxConnectionBytes || Clock::now() > connection.deadline) HangUp(tls);
}

}  // namespace

void LimitConnections(httplib::SSLServer& server) {
  server.set_keep_alive_max_count(1);
  server.new_task_queue = [] { return new ConnectionPool; };
  SSL_CTX_set_info_callback(server.ssl_context(), CountPeer);
  SSL_CTX_set_msg_callback(server.ssl_context(), MeterRecord);
}

}  // namespace tavix::services
