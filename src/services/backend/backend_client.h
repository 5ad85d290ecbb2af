// One player's connection to the backend. It belongs to the main thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "services/backend/client/backend_transport.h"

namespace tavix::services {

class BackendClient {
 public:
  /// `folder` keeps the session and the fetched configuration. Each server needs its own: a token is for one alone.
  BackendClient(std::shared_ptr<BackendTransport> transport, const std::filesystem::path& folder);
  ~BackendClient();

  Backend& Api();
  /// Makes this the game's Backend::Current() for as long as it lives.
  void MakeCurrent();

  /// Once a frame: calls the handlers whose answers have come.
  void Deliver();
  /// Blocks until every request made so far has ended, so that the next Deliver answers them all.
  void WaitUntilIdle();
  /// The signed-in account and its session's fingerprint, if any.
  std::optional<std::pair<std::string, std::string>> Session() const;

 private:
  struct Implementation;
  std::unique_ptr<Implementation> implementation_;
};

}  // namespace tavix::services
