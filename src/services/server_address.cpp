/*
 * Splits a text at its first colon into a host and an optional port, and throws unless both hold
 * up.
 */
#include "services/server_address.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace tavix::services {

ServerAddress ServerAddress::Parse(std::string_view text) {
  constexpr int HighestPort = 65535;
  const std::size_t colon = text.find(':');
  // Without a colon, find gives npos, so substr takes the whole text and the port keeps its
  // default.
  ServerAddress address{std::string(text.substr(0, colon))};

  bool sound = !address.host.empty() && std::ranges::all_of(address.host, [](unsigned char letter) {
    return std::isalnum(letter) || letter == '.' || letter == '-' || letter == '_';
  });
  if (colon != std::string_view::npos) {
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + colon + 1, last, address.port);
    // Comparing end with last refuses box:80x. An empty port, as in box:, fails in from_chars, and
    // box:70000 parses but passes HighestPort.
    sound &= error == std::errc{} && end == last && address.port > 0 && address.port <= HighestPort;
  }
  if (!sound) throw std::runtime_error("A server's address is HOST or HOST:PORT, not " + std::string(text));
  return address;
}

}  // namespace tavix::services
