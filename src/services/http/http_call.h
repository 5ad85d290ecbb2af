// One blocking HTTP exchange, which another thread may abandon.
#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/http.h"

namespace tavix::services {

struct HttpCall {
  std::string url;
  std::string contentType;  ///< Set for a POST of `body`.
  std::string body;
  std::chrono::milliseconds timeout{0};  ///< 0 waits for ever.
  /// In place of the usual certificate check: the server must hold this key. An empty text takes any and reports it.
  std::optional<std::string> pinnedKey;
};

struct HttpCallResult : HttpResponse {
  std::string serverKey;  ///< For a call with an empty pin: the pin of the key that answered.
  bool keyChanged = false;
};

HttpCallResult Perform(const HttpCall& call, std::stop_token stop = {});

}  // namespace tavix::services
