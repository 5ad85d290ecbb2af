/*
 * Runs services::Perform on a separate thread for each request and hands the result over through a
 * shared future. IsDone looks without waiting, while Response blocks until the result is there.
 * Destroying a request, or moving another into it, asks its exchange to stop and waits for the
 * thread to end.
 */
#include <functional>
#include <future>
#include <thread>

#include "platform/http.h"
#include "services/http/http_call.h"

namespace tavix {

struct HttpRequest::Work {
  Work(services::HttpCall call, float timeoutSeconds) {
    // Rounded up, so that a tiny timeout does not turn into 0, which would wait for ever: 0.0004 s
    // becomes 1 ms.
    call.timeout = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<float>(timeoutSeconds));
    std::packaged_task<services::HttpCallResult(std::stop_token)> task(std::bind_front(services::Perform, call));
    result = task.get_future();
    // jthread passes its own stop token to the task, which reaches Perform as `stop`. The future
    // has to be taken before the task is moved away.
    thread = std::jthread(std::move(task));
  }

  std::shared_future<services::HttpCallResult> result;
  std::jthread thread;
};

HttpRequest HttpRequest::Get(std::string url, float timeoutSeconds) {
  return HttpRequest(std::make_unique<Work>(services::HttpCall{std::move(url)}, timeoutSeconds));
}

HttpRequest HttpRequest::Post(std::string url, std::string contentType, std::string body, float timeoutSeconds) {
  services::HttpCall call{std::move(url), std::move(contentType), std::move(body)};
  return HttpRequest(std::make_unique<Work>(std::move(call), timeoutSeconds));
}

HttpRequest::HttpRequest(std::unique_ptr<Work> work) : work_(std::move(work)) {}
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::IsDone() const {
  return work_->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The reference points into the shared state, so it is good only while the request keeps its Work.
const HttpResponse& HttpRequest::Response() const { return work_->result.get(); }

}  // namespace tavix
