// The bounds that one connection's incoming messages must keep.
#pragma once

#include <algorithm>

#include "services/transport/transport.h"

namespace tavix::services::transport {

/// Two buckets, of messages and of bytes, that fill at the allowed rates.
class RateGate {
 public:
  RateGate(const Limits& limits, double now)
      : limits_(limits),
        messages_(limits.messagesPerSecond * limits.burstSeconds),
        bytes_(limits.bytesPerSecond * limits.burstSeconds),
        last_(now) {}

  /// Whether a message of `size` bytes (its type included) may pass at `now` seconds.
  bool Admit(std::size_t size, double now) {
    if (size == 0 || size > limits_.largestMessage) return false;
    const double elapsed = std::max(0.0, now - last_);
    last_ = now;
    messages_ =
        std::min(limits_.messagesPerSecond * limits_.burstSeconds, messages_ + elapsed * limits_.messagesPerSecond);
    bytes_ = std::min(limits_.bytesPerSecond * limits_.burstSeconds, bytes_ + elapsed * limits_.bytesPerSecond);
    messages_ -= 1;
    bytes_ -= static_cast<double>(size);
    return messages_ >= 0 && bytes_ >= 0;
  }

 private:
  Limits limits_;
  double messages_, bytes_, last_;
};

}  // namespace tavix::services::transport
