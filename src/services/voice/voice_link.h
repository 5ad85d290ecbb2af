// A voice client's way to the voice service, over the connection that its rooms use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavix::services {

class VoiceLink {
 public:
  virtual ~VoiceLink() = default;

  /// Starts a connection, unless one is open or on its way.
  virtual void Open() = 0;
  /// Whether a connection is on its way and not yet open.
  virtual bool Opening() = 0;
  /// Names the open connection; 0 while there is none. Another number means that the old one was lost.
  virtual std::uint64_t Connection() = 0;
  /// Lost while there is no connection.
  virtual void Send(std::string bytes, bool reliable) = 0;
  /// What has come since the last call, in order.
  virtual std::vector<std::string> Receive() = 0;
};

}  // namespace tavix::services
