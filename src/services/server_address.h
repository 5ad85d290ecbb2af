// Where a tavix-server is. The backend (TCP) and the rooms (UDP) share the port number.
#pragma once

#include <string>
#include <string_view>

namespace tavix::services {

struct ServerAddress {
  static constexpr int DefaultPort = 28490;

  std::string host;
  int port = DefaultPort;

  /// From HOST[:PORT], where HOST is a name or an IPv4 address. Throws a line for the player on anything else.
  static ServerAddress Parse(std::string_view text);
  std::string Text() const { return host + ":" + std::to_string(port); }
};

}  // namespace tavix::services
