// An allowance for each key (a peer, an address) that is spent by attempts and refills with time. Safe on any thread.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tavix::services {

class AttemptThrottle {
 public:
  using Duration = std::chrono::steady_clock::duration;

  /// Allows `burst` attempts at once, then one every `interval`.
  AttemptThrottle(int burst, Duration interval) : interval_(interval), window_(burst * interval) {}

  /// Refuses the request when the key's allowance is spent.
  void Spend(const std::string& key);
  void Forgive(const std::string& key);

 private:
  const Duration interval_, window_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::chrono::steady_clock::time_point> refilledAt_;
  std::chrono::steady_clock::time_point sweptAt_;
};

}  // namespace tavix::services
