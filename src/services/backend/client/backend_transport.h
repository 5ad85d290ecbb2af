// The two ways from a client to the backend service. Nothing else differs between playing alone and through a server.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/backend.h"

namespace tavix::services {

class BackendTransport {
 public:
  virtual ~BackendTransport() = default;

  /// Blocks until the encoded reply is there. Called from one thread at a time for each client.
  virtual BackendAnswer<std::string> Exchange(const std::string& request, std::chrono::milliseconds timeout,
                                              std::stop_token stop) = 0;
};

/// Runs the service in this process, on the files in `folder`. Any number of clients may share it.
/// Throws a line for the player when the database cannot be used.
std::shared_ptr<BackendTransport> EmbedBackend(const std::filesystem::path& folder);

/// For one client. `authority` is HOST:PORT. The key that the server first shows is kept in `pinFile`, and a server
/// with any other counts as unreachable.
std::shared_ptr<BackendTransport> DialBackend(const std::string& authority, std::filesystem::path pinFile);

}  // namespace tavix::services
