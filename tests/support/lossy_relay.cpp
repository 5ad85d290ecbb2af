/*
 * Passes datagrams between clients and a server on loopback, dropping or delaying them by seeded
 * random draws, and can also carry TCP streams. The constructor opens the sockets and then starts
 * one thread, which keeps the routes, streams and held datagrams as locals, so they need no lock.
 * The counters and the running flag are atomic because other threads use them too. The destructor
 * clears the flag and joins the thread before it closes the sockets.
 */
#include "support/lossy_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace tavix {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Port 0 lets the kernel choose a free port, which PortOf then reads back.
int BoundSocket(int port, int type = SOCK_DGRAM) {
  const int socket = ::socket(AF_INET, type, 0);
  const sockaddr_in address = Loopback(port);
  if (socket < 0 || bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (socket >= 0) close(socket);
    throw std::runtime_error("The relay cannot bind a socket");
  }
  return socket;
}

/// Moves what has come in on `from` to `to`; false once either is closed.
bool Forward(int from, int to, std::vector<std::uint8_t>& buffer) {
  const ssize_t length = recv(from, buffer.data(), buffer.size(), 0);
  // A short send counts as failure too, so the caller drops the pair instead of leaving a gap in
  // the stream. MSG_NOSIGNAL turns a write to a closed peer into an error, where SIGPIPE would end
  // the process.
  return length > 0 && send(to, buffer.data(), static_cast<std::size_t>(length), MSG_NOSIGNAL) == length;
}

int PortOf(int socket) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace

LossyRelay::LossyRelay(int serverPort, Faults faults, unsigned seed) : socket_(BoundSocket(0)), port_(PortOf(socket_)) {
  // The TCP port of the same number may be taken: then try another pair.
  for (int attempt = 0; faults.tcpToo && listener_ < 0; ++attempt) {
    try {
      listener_ = BoundSocket(port_, SOCK_STREAM);
      if (listen(listener_, 16) != 0) throw std::runtime_error("The relay cannot listen");
    } catch (const std::runtime_error&) {
      if (attempt == 20) throw;
      close(socket_);
      socket_ = BoundSocket(0);
      port_ = PortOf(socket_);
    }
  }
  // Started last, since Run reads both sockets without a lock. The arguments are captured by copy
  // because the thread outlives this call.
  thread_ = std::thread([=, this] { Run(serverPort, faults, seed); });
}

LossyRelay::~LossyRelay() {
  // Run wakes from poll at least every 20 ms, so the join is short.
  running_ = false;
  thread_.join();
  close(socket_);
  if (listener_ >= 0) close(listener_);
}

void LossyRelay::Run(int serverPort, Faults faults, unsigned seed) {
  using Clock = std::chrono::steady_clock;
  std::mt19937 random(seed);
  std::bernoulli_distribution lose(faults.loss);
  std::uniform_int_distribution<long> jitter(0, faults.jitter.count());
  const sockaddr_in server = Loopback(serverPort);
  // Each client gets a socket of its own towards the server, so the server sees each as a peer.
  struct Route {
    sockaddr_in client;
    int upstream;
  };
  struct Held {
    Clock::time_point due;
    int socket;
    sockaddr_in to;
    std::vector<std::uint8_t> bytes;
  };
  std::map<std::uint64_t, Route> routes;
  std::map<int, int> streams;  // Each TCP socket and its partner, both ways.
  std::vector<Held> held;      // A heap on `due`, soonest first.
  // The standard heap keeps its greatest element in front, so the comparison is reversed to bring
  // up the earliest time.
  const auto later = [](const Held& a, const Held& b) { return a.due > b.due; };
  // Larger than any UDP payload over IPv4, so no datagram is cut.
  std::vector<std::uint8_t> buffer(65536);

  // Takes the datagram from the shared buffer, so it must run before the next receive. A delayed
  // one gets its own copy of the bytes.
  const auto pass = [&](int socket, const sockaddr_in& to, std::size_t length) {
    if (lose(random)) {
      ++dropped_;
      return;
    }
    ++relayed_;
    // Both ends of the jitter are included: a delay of 20 ms with a jitter of 10 holds a datagram
    // for 20 to 30 ms.
    const auto hold = faults.delay + std::chrono::milliseconds(jitter(random));
    if (hold.count() == 0) {
      sendto(socket, buffer.data(), length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
      return;
    }
    held.push_back({Clock::now() + hold, socket, to, {buffer.begin(), buffer.begin() + length}});
    std::ranges::push_heap(held, later);
  };

  while (running_) {
    for (const Clock::time_point now = Clock::now(); !held.empty() && held.front().due <= now;) {
      std::ranges::pop_heap(held, later);
      const Held& due = held.back();
      sendto(due.socket, due.bytes.data(), due.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&due.to),
             sizeof due.to);
      held.pop_back();
    }
    std::vector<pollfd> waiting{{socket_, POLLIN, 0}};
    // Runs parallel to the datagram part of `waiting`: null for the shared socket, otherwise the
    // route that owns the upstream socket. The pointers stay valid when a route is added below, as
    // a map doesn't move its elements.
    std::vector<Route*> order{nullptr};
    for (auto& [key, route] : routes) {
      waiting.push_back({route.upstream, POLLIN, 0});
      order.push_back(&route);
    }
    const std::size_t datagrams = waiting.size();
    if (listener_ >= 0) waiting.push_back({listener_, POLLIN, 0});
    for (const auto& [socket, partner] : streams) waiting.push_back({socket, POLLIN, 0});
    int wait = 20;
    if (!held.empty()) {
      // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on zero. The clamp also
      // keeps an overdue time from going negative, which poll takes as no time limit.
      const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(held.front().due - Clock::now()).count();
      wait = static_cast<int>(std::clamp<long>(untilDue, 0, wait));
    }
    if (poll(waiting.data(), waiting.size(), wait) <= 0) continue;
    for (std::size_t i = datagrams; i < waiting.size(); ++i) {
      if (!(waiting[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const int socket = waiting[i].fd;
      if (socket == listener_) {
        const int client = accept(listener_, nullptr, nullptr);
        const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = Loopback(serverPort);
        if (client >= 0 && upstream >= 0 &&
            connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
          // Entered under both descriptors, so data from either end finds its partner.
          streams[client] = upstream;
          streams[upstream] = client;
        } else {
          if (client >= 0) close(client);
          if (upstream >= 0) close(upstream);
        }
      } else if (const auto pair = streams.find(socket);
                 pair != streams.end() && !Forward(socket, pair->second, buffer)) {
        const int partner = pair->second;
        streams.erase(socket);
        streams.erase(partner);
        close(socket);
        close(partner);
        // Its partner may also be in this round's list: skip it from here on.
        for (pollfd& later : waiting) {
          if (later.fd == partner) later.revents = 0;
        }
      }
    }
    for (std::size_t i = 0; i < datagrams; ++i) {
      if (!(waiting[i].revents & POLLIN)) continue;
      sockaddr_in from{};
      socklen_t size = sizeof from;
      const ssize_t length =
          recvfrom(waiting[i].fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
      // Zero passes: an empty datagram is valid in UDP and is relayed like the others.
      if (length < 0) continue;
      if (order[i]) {
        // A reply leaves through the shared socket, so the client sees it come from the port it
        // sent to.
        pass(socket_, order[i]->client, static_cast<std::size_t>(length));
        continue;
      }
      // The 32 address bits sit above the 16 port bits, so two clients never share a key. Byte
      // order doesn't matter, as the key is only compared.
      const std::uint64_t key = (std::uint64_t{from.sin_addr.s_addr} << 16) | from.sin_port;
      auto route = routes.find(key);
      if (route == routes.end()) route = routes.emplace(key, Route{from, BoundSocket(0)}).first;
      pass(route->second.upstream, server, static_cast<std::size_t>(length));
    }
  }
  for (auto& [key, route] : routes) close(route.upstream);
  // Each TCP socket is a key exactly once, so closing the keys alone closes both ends of each
  // pair.
  for (const auto& [socket, partner] : streams) close(socket);
}

}  // namespace tavix
