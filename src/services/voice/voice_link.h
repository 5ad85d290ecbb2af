// A voice client's way to the voice service, over the connection that its rooms use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavix::services {

class VoiceLink {
 public:
  virtual ~VoiceLink() = default;

  /// Names the present connection; 0 while there is none. Another number means that the old one was lost.
  virtual std::uint64_t Connection() = 0;
  /// Lost while there is no connection.
  virtual void Send(std::string bytes, bool reliable) = 0;
  /// What has come since the last call, in order.
  virtual std::vector<std::string> Receive() = 0;
};

}  // namespace tavix::services
