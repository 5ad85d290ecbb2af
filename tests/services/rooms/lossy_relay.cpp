#include "lossy_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

int BoundSocket(int port) {
  const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
  const sockaddr_in address = Loopback(port);
  if (socket < 0 || bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("The relay cannot bind a socket");
  }
  return socket;
}

int PortOf(int socket) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace

LossyRelay::LossyRelay(int serverPort, double loss, unsigned seed) : socket_(BoundSocket(0)), port_(PortOf(socket_)) {
  thread_ = std::thread([=, this] { Run(serverPort, loss, seed); });
}

LossyRelay::~LossyRelay() {
  running_ = false;
  thread_.join();
  close(socket_);
}

void LossyRelay::Run(int serverPort, double loss, unsigned seed) {
  std::mt19937 random(seed);
  std::bernoulli_distribution lose(loss);
  const sockaddr_in server = Loopback(serverPort);
  // Each client gets a socket of its own towards the server, so the server sees each as a peer.
  struct Route {
    sockaddr_in client;
    int upstream;
  };
  std::map<std::uint64_t, Route> routes;
  std::vector<std::uint8_t> buffer(65536);

  while (running_) {
    std::vector<pollfd> waiting{{socket_, POLLIN, 0}};
    std::vector<Route*> order{nullptr};
    for (auto& [key, route] : routes) {
      waiting.push_back({route.upstream, POLLIN, 0});
      order.push_back(&route);
    }
    if (poll(waiting.data(), waiting.size(), 20) <= 0) continue;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      if (!(waiting[i].revents & POLLIN)) continue;
      sockaddr_in from{};
      socklen_t size = sizeof from;
      const int socket = waiting[i].fd;
      const ssize_t length =
          recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
      if (length < 0) continue;
      const bool dropped = lose(random);
      dropped_ += dropped ? 1 : 0;
      if (order[i]) {
        if (!dropped) {
          sendto(socket_, buffer.data(), length, 0, reinterpret_cast<const sockaddr*>(&order[i]->client),
                 sizeof order[i]->client);
        }
        continue;
      }
      const std::uint64_t key = (std::uint64_t{from.sin_addr.s_addr} << 16) | from.sin_port;
      auto route = routes.find(key);
      if (route == routes.end()) route = routes.emplace(key, Route{from, BoundSocket(0)}).first;
      if (!dropped) {
        sendto(route->second.upstream, buffer.data(), length, 0, reinterpret_cast<const sockaddr*>(&server),
               sizeof server);
      }
    }
  }
  for (auto& [key, route] : routes) close(route.upstream);
}

}  // namespace tavix
