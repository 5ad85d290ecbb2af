/*
 * Keeps one time for each key, the moment when its allowance is full again, instead of a list of
 * attempts.
 */
#include "services/backend/service/throttle.h"

#include "services/backend/service/refusal.h"

namespace tavix::services {

void AttemptThrottle::Spend(const std::string& key) {
  const std::scoped_lock lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (now - sweptAt_ > window_) {
    // A time that has passed counts the same as no entry, so dropping it changes no answer and
    // keeps the map small.
    std::erase_if(refilledAt_, [now](const auto& entry) { return entry.second <= now; });
    sweptAt_ = now;
  }
  auto& refilledAt = refilledAt_[key];
  // With a burst of 5 and an interval of one minute, five attempts at once move the time to five
  // minutes ahead. A sixth would make it six, beyond the window, and is refused without being
  // charged.
  const auto later = std::max(refilledAt, now) + interval_;
  Require(later - now <= window_, BackendStatus::Throttled);
  refilledAt = later;
}

void AttemptThrottle::Forgive(const std::string& key) {
  const std::scoped_lock lock(mutex_);
  refilledAt_.erase(key);
}

}  // namespace tavix::services
