#include "services/backend/https/connection_limits.h"

#include <httplib.h>

#include <set>

#include "services/backend/protocol.h"

namespace tavix::services {
namespace {

constexpr std::size_t Threads = 192;
constexpr std::size_t MaxThreadsForOnePeer = 48;  ///< A whole household or café may share an address.
constexpr std::size_t MaxConnectionBytes = MaxBackendRequestBytes + (256 << 10);
constexpr std::chrono::seconds MaxConnectionTime{15};

std::mutex peersMutex;
std::multiset<std::string> peersBeingServed;

/// The one that this thread is serving.
thread_local struct Connection {
  std::chrono::steady_clock::time_point deadline;
  std::size_t bytes = 0;
  std::optional<std::multiset<std::string>::iterator> peer;
} connection;

class ConnectionPool : public httplib::ThreadPool {
 public:
  ConnectionPool() : ThreadPool(Threads) {}

  void enqueue(std::function<void()> serve) override {
    ThreadPool::enqueue([serve = std::move(serve)] {
      connection = {std::chrono::steady_clock::now() + MaxConnectionTime};
      serve();
      const std::scoped_lock lock(peersMutex);
      if (connection.peer) peersBeingServed.erase(*connection.peer);
    });
  }
};

/// The library closes the socket later. A reset, not a goodbye: a peer still sending into a full window would otherwise
/// wait for its own time-out.
void HangUp(const SSL* tls) {
  const linger abort{.l_onoff = 1, .l_linger = 0};
  setsockopt(SSL_get_fd(tls), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  shutdown(SSL_get_fd(tls), SHUT_RDWR);
}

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
  const std::scoped_lock lock(peersMutex);
  connection.peer = peersBeingServed.insert(peer);
  if (peersBeingServed.count(peer) > MaxThreadsForOnePeer) HangUp(tls);
}

void MeterRecord(int outgoing, int, int kind, const void* data, std::size_t size, SSL* tls, void*) {
  if (outgoing || kind != SSL3_RT_HEADER || size < SSL3_RT_HEADER_LENGTH) return;
  const auto* header = static_cast<const unsigned char*>(data);
  connection.bytes += header[3] << 8 | header[4];
  if (connection.bytes > MaxConnectionBytes || std::chrono::steady_clock::now() > connection.deadline) HangUp(tls);
}

}  // namespace

void LimitConnections(httplib::SSLServer& server) {
  server.set_keep_alive_max_count(1);
  server.new_task_queue = [] { return new ConnectionPool; };
  SSL_CTX_set_info_callback(server.ssl_context(), CountPeer);
  SSL_CTX_set_msg_callback(server.ssl_context(), MeterRecord);
}

}  // namespace tavix::services
