/*
 * Chooses between a backend in this process and a dialled one by whether a server is named; each
 * keeps its files in its own folder under the data folder.
 */
#include "app/backend_system.h"

#include "platform/application.h"
#include "services/server_address.h"

namespace tavix::app {

BackendSystem::BackendSystem(const std::string& server, bool lockstep) : lockstep_(lockstep) {
  using namespace services;
  const std::filesystem::path dataFolder = Application::DataFolder();
  if (server.empty()) {
    const auto folder = dataFolder / "services";
    client_ = std::make_unique<BackendClient>(EmbedBackend(folder), folder);
  } else {
    const std::string address = ServerAddress::Parse(server).Text();
    const auto folder = dataFolder / "servers" / address;
    client_ = std::make_unique<BackendClient>(DialBackend(address, folder / "pinned_key"), folder);
  }
  client_->MakeCurrent();
}

void BackendSystem::DeliverEvents() {
  // Waiting first lets this same delivery hand over what the last frame asked.
  if (lockstep_) client_->WaitUntilIdle();
  client_->Deliver();
}

}  // namespace tavix::app
