// The bounds that one connection's incoming messages must keep.
#pragma once

#include <algorithm>
#include <cmath>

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
    const bool counted = Take(messages_, limits_.messagesPerSecond, elapsed, 1);
    return Take(bytes_, limits_.bytesPerSecond, elapsed, static_cast<double>(size)) && counted;
  }

 private:
  /// An infinite rate has no bucket.
  bool Take(double& bucket, double perSecond, double elapsed, double amount) const {
    if (std::isinf(perSecond)) return true;
    bucket = std::min(perSecond * limits_.burstSeconds, bucket + elapsed * perSecond) - amount;
    return bucket >= 0;
  }

  Limits limits_;
  double messages_, bytes_, last_;
};

}  // namespace tavix::services::transport
