// A web request that runs in the background and is polled once a frame:
//
//   const HttpRequest request = HttpRequest::Get(url, 10);
//   co_await Until([&] { return request.IsDone(); });
//
// Only http and https addresses are fetched, certificates are verified, and destroying a request abandons it.
#pragma once

#include <memory>
#include <string>

namespace tavix {

struct HttpResponse {
  std::string error;  ///< Why no answer came; empty for any answer, whatever its status.
  int status = 0;
  std::string body;

  bool IsNetworkError() const { return !error.empty(); }
};

class HttpRequest {
 public:
  static constexpr float NoTimeout = 0;

  static HttpRequest Get(std::string url, float timeoutSeconds = 10);
  static HttpRequest Post(std::string url, std::string contentType, std::string body, float timeoutSeconds = 10);

  HttpRequest(HttpRequest&&) noexcept;
  HttpRequest& operator=(HttpRequest&&) noexcept;
  ~HttpRequest();

  bool IsDone() const;
  /// Waits for it, unless the request is done.
  const HttpResponse& Response() const;

 private:
  struct Work;
  explicit HttpRequest(std::unique_ptr<Work> work);

  std::unique_ptr<Work> work_;
};

}  // namespace tavix
