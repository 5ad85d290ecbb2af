/*
 * Carries requests to the transport on one worker thread and brings the replies back. Send queues
 * a callback and an errand, Work runs the errands in order, and Deliver pairs the oldest reply
 * with the oldest callback. That pairing holds because each errand run yields exactly one reply.
 * The mutex guards errands and replies; the callbacks stay on the main thread and need no lock.
 */
#include "services/backend/client/backend_courier.h"

#include "platform/log.h"

namespace tavix::services {
namespace {

using namespace std::chrono_literals;

constexpr auto RequestTimeout = 10s;  ///< From the call, time in the queue included.
constexpr auto PartingTime = 3s;

}  // namespace

BackendCourier::BackendCourier(std::shared_ptr<BackendTransport> transport)
    : transport_(std::move(transport)), worker_([this](std::stop_token stop) { Work(stop); }) {}

// After this wait the worker, being the last member, is stopped and joined first, while the mutex
// and the queues still exist.
BackendCourier::~BackendCourier() {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, PartingTime, [this] { return errands_.empty(); });
}

void BackendCourier::Send(BackendRequest request, Replied replied) {
  waiting_.push_back(std::move(replied));
  const std::scoped_lock lock(mutex_);
  errands_.push_back({std::move(request), std::chrono::steady_clock::now() + RequestTimeout});
  changed_.notify_all();
}

void BackendCourier::Deliver() {
  std::unique_lock lock(mutex_);
  // Taken out under the lock but called without it, since a callback may call Send, which locks
  // the same mutex.
  const std::deque<BackendReply> replies = std::exchange(replies_, {});
  lock.unlock();

  for (const BackendReply& reply : replies) {
    const Replied replied = std::move(waiting_.front());
    waiting_.pop_front();
    Guarded([&] { replied(reply); });
  }
}

void BackendCourier::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return errands_.empty(); });
}

void BackendCourier::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // On a stop the wait still returns true while errands remain, so the stop is checked separately.
  while (changed_.wait(lock, stop, [this] { return !errands_.empty(); }) && !stop.stop_requested()) {
    // The emptied entry keeps its place until the reply is in, so an empty queue also means that
    // nothing is running.
    const Errand errand = std::move(errands_.front());
    lock.unlock();
    BackendReply reply = Run(errand, stop);
    lock.lock();
    errands_.pop_front();
    replies_.push_back(std::move(reply));
    changed_.notify_all();
  }
}

BackendReply BackendCourier::Run(const Errand& errand, std::stop_token stop) {
  // Rounded up, so 0.4 ms left becomes 1 ms and not 0.
  const auto timeLeft =
      std::chrono::ceil<std::chrono::milliseconds>(errand.deadline - std::chrono::steady_clock::now());
  if (timeLeft <= 0ms) return {BackendStatus::Offline};
  const std::string request = Encode(errand.request);
  if (request.size() > MaxBackendRequestBytes) return {BackendStatus::TooLarge};

  const BackendAnswer<std::string> answer = transport_->Exchange(request, timeLeft, stop);
  if (!answer) return {answer.status};
  return DecodeBackendReply(answer.value).value_or(BackendReply{BackendStatus::Faulted});
}

}  // namespace tavix::services
