// Carries a client's requests to the backend one at a time, on a thread of its own, and the replies back in order.
// Every member is for the main thread, and callbacks never leave it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "services/backend/client/backend_transport.h"
#include "services/backend/protocol.h"

namespace tavix::services {

class BackendCourier {
 public:
  using Replied = std::function<void(const BackendReply&)>;

  explicit BackendCourier(std::shared_ptr<BackendTransport> transport);
  /// Gives what is still queued a moment to go out: the save made while quitting is among it.
  ~BackendCourier();

  void Send(BackendRequest request, Replied replied);
  /// Calls back for the replies that are there. Those to requests made meanwhile wait for the next call.
  void Deliver();
  void WaitUntilIdle();

 private:
  using Instant = std::chrono::steady_clock::time_point;

  struct Errand {
    BackendRequest request;
    Instant deadline;
  };

  void Work(std::stop_token stop);
  BackendReply Run(const Errand& errand, std::stop_token stop);

  const std::shared_ptr<BackendTransport> transport_;
  std::deque<Replied> waiting_;

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<Errand> errands_;  ///< The first stays until it is done.
  std::deque<BackendReply> replies_;
  std::jthread worker_;
};

}  // namespace tavix::services
