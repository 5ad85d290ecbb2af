// The game's line to a backend in this process, which a test can cut or make answer otherwise.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/scene/loop.h"
#include "services/backend/backend_client.h"
#include "services/backend/protocol.h"

namespace tavix {

class BackendLine final : public services::BackendTransport {
 public:
  explicit BackendLine(std::shared_ptr<services::BackendTransport> service) : service_(std::move(service)) {}

  /// While cut, every request ends at once as if the network were down.
  std::atomic<bool> cut = false;

  /// So many reads of `path` get this reply instead of the service's; -1 for all until it is cleared.
  void AnswerReads(const std::string& path, services::BackendReply reply, int times = -1) {
    std::scoped_lock lock(mutex_);
    answers_[path] = {services::Encode(reply), times};
  }
  void ClearAnswers() {
    std::scoped_lock lock(mutex_);
    answers_.clear();
  }
  /// Requests of that kind for `path` wait on their way out until released. Only for a backend system without lockstep.
  void Hold(services::BackendOperation operation, std::string path) {
    std::scoped_lock lock(mutex_);
    held_ = {operation, std::move(path)};
  }
  void Release() {
    std::scoped_lock lock(mutex_);
    held_.reset();
  }

  /// How many requests of that kind went out for the path.
  int Count(services::BackendOperation operation, const std::string& path) {
    std::scoped_lock lock(mutex_);
    return counts_[{operation, path}];
  }

  BackendAnswer<std::string> Exchange(const std::string& request, std::chrono::milliseconds timeout,
                                      std::stop_token stop) override {
    if (cut) return {BackendStatus::Offline};
    if (const auto decoded = services::DecodeBackendRequest(request)) {
      Counted(*decoded);
      while (IsHeld(*decoded) && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::scoped_lock lock(mutex_);
      const auto answer = answers_.find(decoded->path);
      if (decoded->operation == services::BackendOperation::Read && answer != answers_.end()) {
        std::string reply = answer->second.first;
        if (--answer->second.second == 0) answers_.erase(answer);
        return {.value = std::move(reply)};
      }
    }
    return service_->Exchange(request, timeout, stop);
  }

 private:
  void Counted(const services::BackendRequest& request) {
    std::scoped_lock lock(mutex_);
    ++counts_[{request.operation, request.path}];
  }

  bool IsHeld(const services::BackendRequest& request) {
    std::scoped_lock lock(mutex_);
    return held_ == std::pair(request.operation, request.path);
  }

  std::shared_ptr<services::BackendTransport> service_;
  std::optional<std::pair<services::BackendOperation, std::string>> held_;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, int>> answers_;  ///< The reply, and how many times yet.
  std::map<std::pair<services::BackendOperation, std::string>, int> counts_;
};

/// Makes a client on `line` the game's backend; each frame answers what the one before asked.
class LineBackendSystem final : public engine::System {
 public:
  LineBackendSystem(std::shared_ptr<BackendLine> line, const std::filesystem::path& folder)
      : client(std::move(line), folder) {
    client.MakeCurrent();
  }

  void DeliverEvents() override {
    if (lockstep) client.WaitUntilIdle();
    client.Deliver();
  }

  services::BackendClient client;
  bool lockstep = true;
};

}  // namespace tavix
