// Gives the game its backend: the one in this process, or a server's.
#pragma once

#include <string>

#include "engine/scene/loop.h"
#include "services/backend/backend_client.h"

namespace tavix::app {

class BackendSystem : public engine::System {
 public:
  /// `server` is HOST[:PORT], or empty. With `lockstep`, what one frame asks the next one is answered.
  BackendSystem(const std::string& server, bool lockstep);

  const services::BackendClient& Client() const { return *client_; }

 private:
  void DeliverEvents() override;

  const bool lockstep_;
  std::unique_ptr<services::BackendClient> client_;
};

}  // namespace tavix::app
